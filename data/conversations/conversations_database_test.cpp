// The conversations file: its tables, indexes, version policy, cascade, cursor link and wipe.
#include "data/conversations/conversation_row_mapper.h"
#include "data/conversations/conversation_store_fixture.h"
#include "data/conversations/conversations_database.h"
#include "data/core/drift_store.h"
#include "data/core/drift_stores_cleanup.h"
#include "data/core/drift_sync_cursor_data_source.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using sqlite::testing::RawConnection;

namespace {

class ConversationsDatabaseTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (db) {
            run(db->close());
        }
    }
    QString path() const { return driftStorePath(folder.path(), DriftStore::conversations); }
    void open() { db = conversations_db::open(folder.path(), clock); }
    void close()
    {
        run(db->close());
        db.reset();
    }
    qint64 scalar(const QString& sql)
    {
        auto value = run(db->run<qint64>([sql](sqlite::Connection& c) -> sqlite::SqlResult<qint64> {
            auto read = c.selectValue(sql);
            if (!read) {
                return std::unexpected(read.error());
            }
            return read->toInteger().value_or(-1);
        }));
        EXPECT_TRUE(value.has_value());
        return value.value_or(-1);
    }
    QString text(const QString& sql)
    {
        auto row = run(db->selectOne(sql));
        return row && *row ? (*row)->value(0).toText().value_or(QString()) : QString();
    }
    sqlite::SqlResult<sqlite::ExecResult> execute(const QString& sql,
                                                  std::vector<sqlite::SqlValue> values = {},
                                                  sqlite::TableUpdates writes = {})
    {
        return run(db->execute(sql, std::move(values), std::move(writes)));
    }
    void insertChannel(const Channel& channel)
    {
        auto row = sqlite::insertStatement(
            conversations_db::conversations(),
            ConversationRowMapper::toDataRow(channel, QStringLiteral("me")).toCompanion());
        ASSERT_TRUE(row.has_value());
        ASSERT_TRUE(execute(row->sql, row->values).has_value());
        for (const CollaboratorRow& collaborator :
             ConversationRowMapper::collaboratorRows(channel)) {
            auto statement = sqlite::insertStatement(conversations_db::conversationCollaborators(),
                                                     collaborator.toCompanion());
            ASSERT_TRUE(execute(statement->sql, statement->values).has_value());
        }
        for (const sqlite::Companion& source : ConversationRowMapper::sourceRows(channel)) {
            auto statement =
                sqlite::insertStatement(conversations_db::conversationSources(), source);
            ASSERT_TRUE(execute(statement->sql, statement->values).has_value());
        }
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
};

TEST_F(ConversationsDatabaseTest, ANewFileHasFourTablesNineIndexesVersion1WalAndForeignKeys)
{
    open();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), 1);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), 1);
    EXPECT_EQ(text(QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("wal"));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_size_limit")), 4194304);
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                  "('conversations', 'conversation_collaborators', 'conversation_sources', "
                  "'conversation_sync_cursors')")),
              4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                    "sql IS NOT NULL")),
              9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('conversations')")),
              28);
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT count(*) FROM pragma_table_info('conversation_sync_cursors')")),
              2);
    // The list order and the member sub-selects are served by their indexes.
    auto plan = run(db->select(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM conversations ORDER BY sort_order DESC, "
                       "last_updated_ts DESC")));
    ASSERT_TRUE(plan.has_value());
    QString details;
    for (const auto& row : *plan) {
        details += row.text(u"detail").value_or(QString()) + QStringLiteral("\n");
    }
    EXPECT_TRUE(details.contains(QStringLiteral("conversations_list_order")))
        << details.toStdString();
}

TEST_F(ConversationsDatabaseTest, AFileOfVersion0KeepsItsRowsUnlessARequiredColumnIsMissing)
{
    sqlite::testing::RecordedDiagnostics diagnostics;
    {
        // An early file: conversations lacks a nullable column (kept, column added) and the
        // collaborators table lacks the required status (the table is rebuilt empty).
        RawConnection raw(path());
        ASSERT_EQ(
            raw.exec("CREATE TABLE conversations (id TEXT NOT NULL PRIMARY KEY, "
                     "workspace_id TEXT NOT NULL, client_last_updated INTEGER NOT NULL, "
                     "type TEXT NOT NULL, kind TEXT NOT NULL);"
                     "INSERT INTO conversations VALUES ('c1', 'w1', 5, 'namedConversation', "
                     "'standard');"
                     "CREATE TABLE conversation_collaborators (conversation_id TEXT NOT NULL, "
                     "user_guid TEXT NOT NULL, role_cd TEXT NOT NULL, "
                     "PRIMARY KEY (conversation_id, user_guid));"
                     "INSERT INTO conversation_collaborators VALUES ('c1', 'u1', 'member');"),
            0);
    }
    open();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversations")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('conversations')")),
              28);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_collaborators")), 0);
    ASSERT_FALSE(diagnostics.events.empty());
    EXPECT_EQ(diagnostics.events.front().first, QStringLiteral("Drift Store Rebuilt"));
    EXPECT_EQ(
        sqlite::testing::property(diagnostics.events.front().second, QStringLiteral("table_name")),
        QStringLiteral("conversation_collaborators"));
}

TEST_F(ConversationsDatabaseTest, AFileOfAnotherVersionIsRebuiltEmptyAndLogged)
{
    sqlite::testing::RecordedDiagnostics diagnostics;
    {
        // Written under a schema version this build has no step from: every row refetches.
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("CREATE TABLE conversations (id TEXT PRIMARY KEY, old TEXT);"
                           "INSERT INTO conversations VALUES ('c1', 'x');"
                           "CREATE TABLE conversation_sync_cursors (id TEXT PRIMARY KEY, "
                           "last_request_time INTEGER);"
                           "INSERT INTO conversation_sync_cursors VALUES "
                           "('loadChannels-v3-updateChannels', 5);"
                           "PRAGMA user_version = -1;"),
                  0);
    }
    open();
    ASSERT_TRUE(run(db->open()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversations")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_sync_cursors")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('conversations')")),
              28);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                    "sql IS NOT NULL")),
              9);
    // The layer says so in its log (the "Drift Store Rebuilt" event is for a table it had to
    // recreate, as in the version-0 case above).
    EXPECT_FALSE(diagnostics.linesContaining(QStringLiteral("Rebuilding it")).empty());
}

TEST_F(ConversationsDatabaseTest, AFileOfANewerBuildIsRefusedAndLeftAsItIs)
{
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("CREATE TABLE conversations (id TEXT PRIMARY KEY);"
                           "INSERT INTO conversations VALUES ('c1');"
                           "PRAGMA user_version = 2;"),
                  0);
    }
    open();
    EXPECT_FALSE(run(db->open()).has_value());
    close();
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 2);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM conversations"), 1);
}

TEST_F(ConversationsDatabaseTest, DeletingAConversationCascadesAndTellsWatchersOfBothChildTables)
{
    open();
    Channel channel = channelOf(QStringLiteral("c1"));
    channel.kind = ConversationKind::derived;
    channel.sources = {DerivedConversationSource{.type = DerviedConversationSourceType::messageId,
                                                 .value = QStringLiteral("m1")}};
    insertChannel(channel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_collaborators")), 2);

    // The same member twice is refused by the key; a source row id is never given out again.
    auto twice =
        sqlite::insertStatement(conversations_db::conversationCollaborators(),
                                ConversationRowMapper::collaboratorRows(channel)[0].toCompanion());
    EXPECT_FALSE(execute(twice->sql, twice->values).has_value());
    const qint64 firstSourceId =
        scalar(QStringLiteral("SELECT max(row_id) FROM conversation_sources"));

    std::vector<sqlite::TableUpdates> heard;
    auto listening =
        db->tableUpdates({conversations_db::collaboratorsTable(), conversations_db::sourcesTable()},
                         false)
            .listen([&](const sqlite::TableUpdates& u) { heard.push_back(u); });
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM conversations WHERE id = ?"),
                        {QStringLiteral("c1")},
                        sqlite::writesTo(conversations_db::conversationsTable(),
                                         sqlite::UpdateKind::Delete))
                    .has_value());
    sqlite::testing::settle(db);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_collaborators")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM conversation_sources")), 0);
    ASSERT_EQ(heard.size(), 1u);
    QStringList deletedTables;
    for (const auto& update : heard.front()) {
        if (sqlite::hasKind(update.kind, sqlite::UpdateKind::Delete)) {
            deletedTables.append(update.table);
        }
    }
    EXPECT_TRUE(deletedTables.contains(conversations_db::collaboratorsTable()));
    EXPECT_TRUE(deletedTables.contains(conversations_db::sourcesTable()));

    insertChannel(channel);
    EXPECT_GT(scalar(QStringLiteral("SELECT max(row_id) FROM conversation_sources")),
              firstSourceId);
}

TEST_F(ConversationsDatabaseTest, TheRefreshCursorLivesHereAndTheLogoutWipeForgetsEverything)
{
    open();
    insertChannel(channelOf(QStringLiteral("c1")));
    auto link = DriftSyncCursorDataSource::forConversations(db, nullptr);
    const RequestTimeInfo cursor{.id = QStringLiteral("loadChannels-v3"),
                                 .type = RequestTimeInfoType::updateChannels,
                                 .lastRequestTime = 1'700'000'000'000,
                                 .cursor = std::nullopt};
    ASSERT_FALSE(run(link->upsert(cursor)).has_value());
    EXPECT_EQ(text(QStringLiteral("SELECT id FROM conversation_sync_cursors")),
              QStringLiteral("loadChannels-v3-updateChannels"));

    const QString dataFolder = folder.path();
    DriftStoresCleanup cleanup(
        [dataFolder]() -> QCoro::Task<Result<QString>> { co_return dataFolder; }, clock);
    cleanup.trackDriftStore(db, driftStoreName(DriftStore::conversations));
    run(cleanup.clearAllDriftStoresForLogout());
    for (const char* table : {"conversations", "conversation_collaborators", "conversation_sources",
                              "conversation_sync_cursors"}) {
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0)
            << table;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                    "sql IS NOT NULL")),
              9);
    auto read =
        run(link->read(QStringLiteral("loadChannels-v3"), RequestTimeInfoType::updateChannels));
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->has_value());
}

} // namespace
