// The audio bytes store and the drafts store on real files: what they hold survives a restart,
// the legacy records move once (a stored row wins), and a file of a newer build is refused and
// left as it was.
#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_store.h"
#include "data/messages/unsent/bytes_packets_database.h"
#include "data/messages/unsent/local_bytes_packets_data_source_impl.h"
#include "data/messages/unsent/unsent_message_repository_impl.h"
#include "data/messages/unsent/unsent_messages_database.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;

namespace {

using Json = docstore::Json;

template <typename T> T run(QCoro::Task<T> task)
{
    return sqlite::testing::run(std::move(task));
}

class UnsentStoresTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    QString legacyPath() const
    {
        return folder.path() + QStringLiteral("/ondrel_bytes_packets.db");
    }
    void open()
    {
        auto docs =
            run(docstore::DocumentDatabase::open(folder.path() + QStringLiteral("/ondrel_v2.db")));
        ASSERT_TRUE(docs.has_value());
        main = *docs;
        bytesDb = bytes_packets_db::open(folder.path(), clock);
        draftsDb = unsent_messages_db::open(folder.path(), clock);
        bytes =
            std::make_shared<LocalBytesPacketsDataSourceImpl>(LocalBytesPacketsDataSourceImpl::Deps{
                .database = bytesDb, .mainDocuments = main, .legacyFilePath = legacyPath()});
        draftsSource = std::make_shared<LocalUnsentMessageDataSourceImpl>(
            LocalUnsentMessageDataSourceImpl::Deps{.database = draftsDb, .legacyDatabase = main});
        drafts = std::make_shared<UnsentMessageRepositoryImpl>(draftsSource);
    }
    void close()
    {
        drafts.reset();
        draftsSource.reset();
        bytes.reset();
        for (auto* db : {&bytesDb, &draftsDb}) {
            if (*db) {
                run((*db)->close());
                db->reset();
            }
        }
        if (!main.isNull()) {
            run(main.close());
            main = {};
        }
    }
    void restart()
    {
        close();
        open();
    }
    void putLegacy(docstore::DocumentDatabase db, const QString& store, const QString& key,
                   Json value)
    {
        ASSERT_FALSE(run(db.put(store, key, std::move(value))).has_value());
    }
    qint64 scalar(DriftStore store, const char* sql)
    {
        sqlite::testing::settle(store == DriftStore::bytesPackets ? bytesDb : draftsDb);
        sqlite::testing::RawConnection raw(driftStorePath(folder.path(), store));
        return raw.scalar(sql);
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    docstore::DocumentDatabase main;
    std::shared_ptr<sqlite::Database> bytesDb;
    std::shared_ptr<sqlite::Database> draftsDb;
    std::shared_ptr<LocalBytesPacketsDataSourceImpl> bytes;
    std::shared_ptr<LocalUnsentMessageDataSourceImpl> draftsSource;
    std::shared_ptr<UnsentMessageRepositoryImpl> drafts;
};

TEST_F(UnsentStoresTest, LegacyTakesMoveOnceAndSurviveARestart)
{
    // A legacy file with two takes, one unreadable, and the main file with one already stored.
    {
        auto legacy = run(docstore::DocumentDatabase::open(legacyPath()));
        ASSERT_TRUE(legacy.has_value());
        putLegacy(*legacy, QStringLiteral("bytes_packets_2"), QStringLiteral("m1"),
                  {{"data", Json::array({1, 2, 258})}, {"timestamp", 1000}});
        putLegacy(*legacy, QStringLiteral("bytes_packets_2"), QStringLiteral("bad"),
                  {{"data", Json::array({1})}, {"timestamp", "yesterday"}});
        ASSERT_FALSE(run(legacy->close()).has_value());
    }
    sqlite::testing::RawConnection(driftStorePath(folder.path(), DriftStore::bytesPackets))
        .exec("CREATE TABLE IF NOT EXISTS bytes_packets (message_id TEXT NOT NULL PRIMARY KEY, "
              "data BLOB NOT NULL, saved_at_ms INTEGER NOT NULL);"
              "INSERT INTO bytes_packets VALUES ('m2', x'0a0b', 5);");
    putLegacy(main, QStringLiteral("bytes_packets_2"), QStringLiteral("m2"),
              {{"data", Json::array({9, 9, 9})}, {"timestamp", 7}});

    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("m1"))), true);
    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("bad"))), false);
    EXPECT_FALSE(QFile::exists(legacyPath()));
    EXPECT_EQ(logs.containing(QStringLiteral("Skipping unreadable legacy audio packet bad")).size(),
              1u);
    EXPECT_TRUE(run(main.getAll(QStringLiteral("bytes_packets_2")))->empty());
    // 3 bytes (258 kept as its low eight bits) and the stored 2 that won over the legacy 3.
    EXPECT_EQ(*run(bytes->getSize()), 5);
    EXPECT_EQ(scalar(DriftStore::bytesPackets,
                     "SELECT unicode(substr(CAST(data AS TEXT), 3, 1)) FROM bytes_packets WHERE "
                     "message_id = 'm1'"),
              2);

    restart();
    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("m1"))), true);
    EXPECT_FALSE(run(bytes->remove(QStringLiteral("nobody"))).has_value());
    EXPECT_FALSE(run(bytes->remove(QStringLiteral("m1"))).has_value());
    EXPECT_EQ(*run(bytes->getSize()), 2);
    restart();
    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("m1"))), false);
    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("m2"))), true);
}

TEST_F(UnsentStoresTest, ClearingTakesDiscardsTheLegacyRecords)
{
    {
        auto legacy = run(docstore::DocumentDatabase::open(legacyPath()));
        ASSERT_TRUE(legacy.has_value());
        putLegacy(*legacy, QStringLiteral("bytes_packets_2"), QStringLiteral("old"),
                  {{"data", Json::array({1, 2})}, {"timestamp", 1}});
        ASSERT_FALSE(run(legacy->close()).has_value());
    }
    run(bytes->clear());
    EXPECT_FALSE(QFile::exists(legacyPath()));
    EXPECT_EQ(*run(bytes->getSize()), 0);
    EXPECT_EQ(run(bytes->hasBytes(QStringLiteral("old"))), false);
}

TEST_F(UnsentStoresTest, DraftsMoveOnceAndSurviveARestart)
{
    putLegacy(main, QStringLiteral("unsent_messages"), QStringLiteral("c1"),
              {{"id", "c1"}, {"text", "hello"}});
    putLegacy(main, QStringLiteral("unsent_messages"), QStringLiteral("c2"),
              {{"id", "c2"}, {"text", 42}});
    putLegacy(main, QStringLiteral("unsent_messages"), QStringLiteral("c3"),
              {{"id", "c3"}, {"text", "legacy"}});
    sqlite::testing::RawConnection(driftStorePath(folder.path(), DriftStore::unsentMessages))
        .exec("CREATE TABLE IF NOT EXISTS unsent_messages (id TEXT NOT NULL PRIMARY KEY, "
              "draft_text TEXT NULL); INSERT INTO unsent_messages VALUES ('c3', 'newer');");

    EXPECT_EQ(run(drafts->getUnsentMessage(QStringLiteral("c1")))->value().text,
              QStringLiteral("hello"));
    EXPECT_EQ(run(drafts->getUnsentMessage(QStringLiteral("c2")))->value().text, std::nullopt);
    EXPECT_EQ(logs.containing(QStringLiteral("Unsent message c2 had a non-string text (number); "
                                             "migrating it as empty"))
                  .size(),
              1u);
    EXPECT_EQ(run(drafts->getUnsentMessage(QStringLiteral("c3")))->value().text,
              QStringLiteral("newer"));
    EXPECT_TRUE(run(main.getAll(QStringLiteral("unsent_messages")))->empty());

    EXPECT_FALSE(
        run(drafts->upsert({.id = QStringLiteral("c4"), .text = QStringLiteral("draft ü")}))
            .has_value());
    EXPECT_FALSE(
        run(drafts->upsert({.id = QStringLiteral("c5"), .text = std::nullopt})).has_value());
    EXPECT_FALSE(run(drafts->remove(QString())).has_value());
    restart();
    EXPECT_EQ(run(drafts->getUnsentMessage(QStringLiteral("c4")))->value().text,
              QStringLiteral("draft ü"));
    EXPECT_EQ(run(drafts->getUnsentMessage(QStringLiteral("c5")))->value().text, std::nullopt);
    EXPECT_FALSE(run(drafts->getUnsentMessage(QStringLiteral("none")))->has_value());
    EXPECT_FALSE(run(drafts->remove(QStringLiteral("c4"))).has_value());
    EXPECT_FALSE(run(drafts->getUnsentMessage(QStringLiteral("c4")))->has_value());

    // After a clear nothing legacy is ever imported again in this process.
    run(drafts->clear());
    putLegacy(main, QStringLiteral("unsent_messages"), QStringLiteral("c9"), {{"text", "late"}});
    EXPECT_FALSE(run(drafts->getUnsentMessage(QStringLiteral("c9")))->has_value());
    EXPECT_FALSE(run(drafts->getUnsentMessage(QStringLiteral("c1")))->has_value());
}

TEST_F(UnsentStoresTest, ANewerFileIsRefusedAndKept)
{
    close();
    for (DriftStore store : {DriftStore::bytesPackets, DriftStore::unsentMessages}) {
        sqlite::testing::RawConnection raw(driftStorePath(folder.path(), store));
        raw.exec("CREATE TABLE keep (v INTEGER); INSERT INTO keep VALUES (1); "
                 "PRAGMA user_version = 2;");
    }
    open();
    EXPECT_FALSE(run(bytes->hasBytes(QStringLiteral("m"))).has_value());
    EXPECT_FALSE(run(drafts->getUnsentMessage(QStringLiteral("c"))).has_value());
    close();
    for (DriftStore store : {DriftStore::bytesPackets, DriftStore::unsentMessages}) {
        sqlite::testing::RawConnection raw(driftStorePath(folder.path(), store));
        EXPECT_EQ(raw.scalar("SELECT v FROM keep"), 1);
        EXPECT_EQ(raw.scalar("PRAGMA user_version"), 2);
    }
    open();
}

} // namespace
