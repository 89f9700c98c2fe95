// The contacts file: its tables and index, its journal, its version policy, its checks, the
// cursor link and the logout wipe.
#include "data/contacts/contact_row_mapper.h"
#include "data/contacts/contact_store_fixture.h"
#include "data/core/drift_store.h"
#include "data/core/drift_stores_cleanup.h"
#include "data/core/local_request_time_info_data_source_impl.h"

using namespace ondrel;
using namespace ondrel::contact_store_testing;
using sqlite::testing::RawConnection;

namespace {

class ContactsDatabaseTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (db) {
            run(db->close());
        }
    }
    QString path() const { return driftStorePath(folder.path(), DriftStore::contacts); }
    void open() { db = contacts_db::open(folder.path(), clock); }
    void close()
    {
        run(db->close());
        db.reset();
    }
    qint64 scalar(const QString& sql)
    {
        auto row = run(db->selectOne(sql));
        return row && *row ? (*row)->value(0).toInteger().value_or(-1) : -1;
    }
    QString text(const QString& sql)
    {
        auto row = run(db->selectOne(sql));
        return row && *row ? (*row)->value(0).toText().value_or(QString()) : QString();
    }
    sqlite::SqlResult<sqlite::ExecResult> insert(const sqlite::Companion& row)
    {
        auto statement = sqlite::insertStatement(contacts_db::contacts(), row);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return run(db->execute(statement->sql, statement->values));
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
};

TEST_F(ContactsDatabaseTest, TheFirstOpenCreatesBothTablesAndTheIndexWithoutAWriteAheadLog)
{
    open();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/ondrel_contacts_db.sqlite")));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), contacts_db::kSchemaVersion);
    EXPECT_EQ(text(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                    "AND name IN ('contacts', 'contact_sync_cursors')")),
              2);
    EXPECT_EQ(
        text(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                            "'contacts_is_phone_contact'")),
        QStringLiteral("CREATE INDEX contacts_is_phone_contact ON contacts (is_phone_contact)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('contacts')")), 17);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('contacts') WHERE "
                                    "dflt_value IS NOT NULL")),
              0);
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM pragma_table_info('contacts') WHERE pk = 1")),
              QStringLiteral("user_id"));
}

TEST_F(ContactsDatabaseTest, AFileOfAnotherVersionIsRebuiltEmptyAndANewerOneRefused)
{
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("CREATE TABLE contacts (user_id TEXT PRIMARY KEY, name TEXT);"
                           "INSERT INTO contacts VALUES ('u1', 'Ann');"
                           "CREATE TABLE contact_sync_cursors (id TEXT PRIMARY KEY, "
                           "last_request_time INTEGER);"
                           "INSERT INTO contact_sync_cursors VALUES ('contacts-sync-contacts', 5);"
                           "PRAGMA user_version = 1;"),
                  0);
    }
    open();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), contacts_db::kSchemaVersion);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contact_sync_cursors")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('contacts')")), 17);
    close();

    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("PRAGMA user_version = 9;"), 0);
    }
    open();
    EXPECT_FALSE(run(db->open()).has_value());
    close();
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 9);
}

TEST_F(ContactsDatabaseTest, TheChecksRefuseAMissingSearchTextAndAFlagOtherThan0Or1)
{
    open();
    sqlite::Companion row = ContactRowMapper::toRow(contactOf(QStringLiteral("u1"))).toCompanion();
    ASSERT_TRUE(insert(row).has_value());

    sqlite::Companion noSearchText;
    for (const auto& [column, value] : row.values()) {
        if (column != QLatin1String("search_text")) {
            noSearchText.set(column, value);
        }
    }
    noSearchText.set(QStringLiteral("user_id"), QStringLiteral("u2"));
    auto refused = insert(noSearchText);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().toString().contains(QStringLiteral("searchText")))
        << refused.error().toString().toStdString();

    for (const char* flag : {"is_phone_contact", "has_ondrel_account"}) {
        sqlite::Companion two = row;
        two.set(QStringLiteral("user_id"), QStringLiteral("u3"));
        two.set(QString::fromLatin1(flag), qint64(2));
        EXPECT_FALSE(insert(two).has_value()) << flag;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 1);
}

TEST_F(ContactsDatabaseTest, TheSyncCursorLivesHereDeletingContactsKeepsItAndTheWipeForgetsIt)
{
    open();
    auto chain = buildRequestTimeInfoChain({.contacts = db});
    const RequestTimeInfo cursor{.id = QStringLiteral("contacts-sync"),
                                 .type = RequestTimeInfoType::contacts,
                                 .lastRequestTime = 1'700'000'000'000,
                                 .cursor = std::nullopt};
    ASSERT_FALSE(run(chain->upsert(cursor)).has_value());
    EXPECT_EQ(text(QStringLiteral("SELECT id FROM contact_sync_cursors")),
              QStringLiteral("contacts-sync-contacts"));
    auto row = ContactRowMapper::toRow(contactOf(QStringLiteral("u1"))).toCompanion();
    ASSERT_TRUE(insert(row).has_value());

    ASSERT_TRUE(run(db->execute(QStringLiteral("DELETE FROM contacts"))).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contact_sync_cursors")), 1);
    auto read = run(chain->read(QStringLiteral("contacts-sync"), RequestTimeInfoType::contacts));
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ((*read)->lastRequestTime, 1'700'000'000'000);

    ASSERT_TRUE(insert(row).has_value());
    const QString dataFolder = folder.path();
    DriftStoresCleanup cleanup(
        [dataFolder]() -> QCoro::Task<Result<QString>> { co_return dataFolder; }, clock);
    cleanup.trackDriftStore(db, driftStoreName(DriftStore::contacts));
    run(cleanup.clearAllDriftStoresForLogout());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contacts")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contact_sync_cursors")), 0);
}

} // namespace
