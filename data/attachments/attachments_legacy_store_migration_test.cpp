#include "data/attachments/attachments_legacy_store_migration.h"
#include "data/attachments/attachments_test_fixture.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "utils/analytics.h"

#include <QDir>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using ondrel::sqlite::testing::run;
using Json = nlohmann::ordered_json;

namespace {

class LegacyStoreMigrationTest : public AttachmentsDbTest
{
protected:
    void SetUp() override
    {
        auto opened =
            run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("legacy.db"))));
        ASSERT_TRUE(opened.has_value());
        legacy = *opened;
        db = openDb();
    }
    void TearDown() override
    {
        run(legacy.close());
        AttachmentsDbTest::TearDown();
    }

    // A legacy record: the storage map without "fileName".
    static Json legacyRecord(const QString& id)
    {
        Json map = LocalAttachmentsMapper::toStorageMap(fileAttachment(id));
        map.erase("fileName");
        return map;
    }
    void putLegacy(const QString& key, Json value)
    {
        ASSERT_FALSE(run(
            legacy.put(AttachmentsLegacyStoreMigration::legacyStoreName(), key, std::move(value))));
    }
    QStringList legacyKeys()
    {
        return run(legacy.keys(AttachmentsLegacyStoreMigration::legacyStoreName()))
            .value_or(QStringList());
    }
    void migrate()
    {
        AttachmentsLegacyStoreMigration migration(db, analytics, legacy);
        run(migration.run());
    }

    docstore::DocumentDatabase legacy;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<telemetry::RecordingAnalyticsClient> client =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(client);
};

TEST_F(LegacyStoreMigrationTest, movesWhatItCanMapAndKeepsTheRestForLater)
{
    putLegacy(QStringLiteral("a1"), legacyRecord(QStringLiteral("ignored")));
    putLegacy(QStringLiteral("a2"), legacyRecord(QStringLiteral("ignored")));
    Json broken = legacyRecord(QStringLiteral("a3"));
    broken.erase("createdAt");
    putLegacy(QStringLiteral("a3"), broken);

    migrate();

    EXPECT_EQ(ids(db), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(legacyKeys(), QStringList{QStringLiteral("a3")});
    const auto events = client->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("Attachments Migration Incomplete"));
    EXPECT_EQ(events[0].property(QStringLiteral("record_count")), QStringLiteral("2"));
    EXPECT_EQ(events[0].property(QStringLiteral("skipped_count")), QStringLiteral("1"));
}

TEST_F(LegacyStoreMigrationTest, anExistingRowWinsAndItsRecordIsStillRemoved)
{
    AttachmentData existing = fileAttachment(QStringLiteral("a1"));
    existing.displayName = QStringLiteral("kept");
    write(db, existing);
    Json stale = legacyRecord(QStringLiteral("a1"));
    stale["displayName"] = "legacy";
    putLegacy(QStringLiteral("a1"), stale);
    putLegacy(QStringLiteral("a2"), legacyRecord(QStringLiteral("a2")));

    migrate();

    EXPECT_EQ(record(db, QStringLiteral("a1"))->displayName, QStringLiteral("kept"));
    EXPECT_TRUE(record(db, QStringLiteral("a2")));
    EXPECT_TRUE(legacyKeys().isEmpty());
    EXPECT_TRUE(client->events().isEmpty());
}

TEST_F(LegacyStoreMigrationTest, nothingToMoveOrNothingMappableLeavesEverything)
{
    migrate(); // an empty store
    EXPECT_TRUE(ids(db).isEmpty());
    EXPECT_TRUE(client->events().isEmpty());

    putLegacy(QStringLiteral("a1"), Json::array());
    Json noType = legacyRecord(QStringLiteral("a2"));
    noType.erase("type");
    putLegacy(QStringLiteral("a2"), noType);
    migrate();
    EXPECT_TRUE(ids(db).isEmpty());
    EXPECT_EQ(legacyKeys().size(), 2);
    const auto events = client->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].property(QStringLiteral("record_count")), QStringLiteral("0"));
    EXPECT_EQ(events[0].property(QStringLiteral("skipped_count")), QStringLiteral("2"));
}

TEST_F(LegacyStoreMigrationTest, aFailingWriteIsReportedAndTheRecordsStay)
{
    putLegacy(QStringLiteral("a1"), legacyRecord(QStringLiteral("a1")));
    run(db->close());
    migrate();
    EXPECT_EQ(legacyKeys(), QStringList{QStringLiteral("a1")});
    const auto events = client->events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("Attachments Migration Failed"));
    EXPECT_TRUE(events[0].property(QStringLiteral("error")).has_value());
}

TEST_F(LegacyStoreMigrationTest, clearingDropsTheLegacyStore)
{
    putLegacy(QStringLiteral("a1"), Json::array());
    AttachmentsLegacyStoreMigration migration(db, analytics, legacy);
    run(migration.clearLegacyStore());
    EXPECT_TRUE(legacyKeys().isEmpty());
    AttachmentsLegacyStoreMigration none(db, analytics, docstore::DocumentDatabase());
    run(none.run());
    run(none.clearLegacyStore());
    EXPECT_TRUE(client->events().isEmpty());
}

class LegacyKeyCollapseTest : public AttachmentsDbTest
{
protected:
    // A received file: a download state, no upload state.
    static AttachmentData received(const QString& id, std::optional<QString> serverId,
                                   bool withFile, qint64 createdAt)
    {
        AttachmentData a = fileAttachment(id);
        a.uploadState.reset();
        a.downloadState = AttachmentDownloadStateV2::completed;
        a.serverId = std::move(serverId);
        a.createdAt = createdAt;
        if (!withFile) {
            a.fileInfo->filePath.reset();
        }
        return a;
    }
};

TEST_F(LegacyKeyCollapseTest, theBetterRowSurvivesUnderTheServerId)
{
    struct Case
    {
        const char* what;
        bool legacyFile;
        qint64 legacyCreated;
        std::optional<bool> keyedFile; // none: no row under the server id
        qint64 keyedCreated;
        bool legacyWins;
    };
    for (const Case& c : {
             Case{"no row under the server id", false, 1, std::nullopt, 0, true},
             Case{"only the keyed row has a file", false, 9, true, 1, false},
             Case{"only the legacy row has a file", true, 1, false, 9, true},
             Case{"neither has a file, the same age", false, 5, false, 5, false},
             Case{"neither has a file, the legacy row newer", false, 6, false, 5, true},
             Case{"both have a file, the keyed row newer", true, 5, true, 6, false},
         }) {
        SCOPED_TRACE(c.what);
        const QString caseFolder = folder.file(QString::fromUtf8(c.what));
        ASSERT_TRUE(QDir().mkpath(caseFolder));
        auto db = openAttachmentsDatabase(caseFolder, clock);
        databases.push_back(db);
        AttachmentData legacy =
            received(QStringLiteral("a1"), QStringLiteral("s1"), c.legacyFile, c.legacyCreated);
        legacy.displayName = QStringLiteral("legacy");
        write(db, legacy);
        if (c.keyedFile) {
            AttachmentData keyed =
                received(QStringLiteral("s1"), QStringLiteral("s1"), *c.keyedFile, c.keyedCreated);
            keyed.displayName = QStringLiteral("keyed");
            write(db, keyed);
        }
        ASSERT_TRUE(run(collapseLegacyAttachmentKeys(db)).has_value());
        EXPECT_EQ(ids(db), QStringList{QStringLiteral("s1")});
        auto survivor = record(db, QStringLiteral("s1"));
        ASSERT_TRUE(survivor);
        EXPECT_EQ(survivor->displayName,
                  c.legacyWins ? QStringLiteral("legacy") : QStringLiteral("keyed"));
        EXPECT_EQ(survivor->serverId, QStringLiteral("s1"));
        if (c.legacyWins) {
            EXPECT_EQ(survivor->createdAt, c.legacyCreated);
        }
    }
}

TEST_F(LegacyKeyCollapseTest, uploadsAreLeftAloneAndOrphanDownloadsGo)
{
    auto db = openDb();
    AttachmentData upload = fileAttachment(QStringLiteral("u1"));
    upload.serverId = QStringLiteral("s9");
    upload.uploadState = AttachmentUploadStateV2::completed;
    write(db, upload);
    write(db, received(QStringLiteral("orphan"), std::nullopt, true, 1));
    AttachmentData link = received(QStringLiteral("link"), std::nullopt, false, 1);
    link.type = AttachmentType::link;
    write(db, link);
    write(db, received(QStringLiteral("s2"), QStringLiteral("s2"), true, 1));

    ASSERT_TRUE(run(collapseLegacyAttachmentKeys(db)).has_value());
    EXPECT_EQ(ids(db),
              (QStringList{QStringLiteral("link"), QStringLiteral("s2"), QStringLiteral("u1")}));
}

} // namespace
