// The messages file: its tables, indexes, version policy, cascade and change announcements.
#include "data/core/drift_store.h"
#include "data/messages/store/message_store_fixture.h"
#include "data/messages/store/messages_database.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

using namespace ondrel;
using sqlite::testing::RawConnection;

namespace {

class MessagesDatabaseTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (db) {
            sqlite::testing::run(db->close());
        }
    }
    QString path() const { return driftStorePath(folder.path(), DriftStore::messages); }
    void open() { db = messages_db::open(folder.path(), clock); }
    qint64 scalar(const QString& sql)
    {
        auto value = sqlite::testing::run(
            db->run<qint64>([sql](sqlite::Connection& c) -> sqlite::SqlResult<qint64> {
                auto read = c.selectValue(sql);
                if (!read) {
                    return std::unexpected(read.error());
                }
                return read->toInteger().value_or(-1);
            }));
        EXPECT_TRUE(value.has_value());
        return value.value_or(-1);
    }
    sqlite::SqlResult<sqlite::ExecResult> execute(const QString& sql,
                                                  std::vector<sqlite::SqlValue> values = {},
                                                  sqlite::TableUpdates writes = {})
    {
        return sqlite::testing::run(db->execute(sql, std::move(values), std::move(writes)));
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    std::shared_ptr<sqlite::Database> db;
};

TEST_F(MessagesDatabaseTest, ANewFileHasThreeTablesElevenIndexesVersion3AndForeignKeys)
{
    open();
    ASSERT_TRUE(sqlite::testing::run(db->open()).has_value());
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), 3);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                              "('messages', 'message_labels', 'message_sync_cursors')")),
        3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                    "name LIKE 'message%' AND sql IS NOT NULL")),
              11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('messages')")), 23);
    // The cursor table is the sync-cursor link's own declaration.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT count(*) FROM pragma_table_info('message_sync_cursors') WHERE name IN "
                  "('id', 'last_request_time', 'cursor')")),
              3);
}

TEST_F(MessagesDatabaseTest, AnOlderFileIsRebuiltEmptyAndANewerOneIsRefusedAsItIs)
{
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("CREATE TABLE messages (id TEXT PRIMARY KEY, old TEXT);"
                           "INSERT INTO messages VALUES ('m1', 'x');"
                           "PRAGMA user_version = 2;"),
                  0);
    }
    open();
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM messages")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                    "name LIKE 'message%' AND sql IS NOT NULL")),
              11);
    sqlite::testing::run(db->close());
    db.reset();

    // A file of a newer build is never rewritten by an older one (the stores' shared rule).
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec("INSERT INTO messages (id, creator_id, workspace_id, status, "
                           "payload_json) VALUES ('m2', 'u', 'w', 'active', '{}');"
                           "PRAGMA user_version = 4;"),
                  0);
    }
    open();
    EXPECT_FALSE(sqlite::testing::run(db->open()).has_value());
    sqlite::testing::run(db->close());
    db.reset();
    RawConnection raw(path());
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), 4);
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM messages"), 1);
}

TEST_F(MessagesDatabaseTest, RequiredColumnsDefaultsAndTheLabelForeignKey)
{
    open();
    // The five required columns alone: zeros in the numbers and flags, NULL elsewhere.
    sqlite::Companion minimal;
    minimal.set(QStringLiteral("id"), QStringLiteral("m1"))
        .set(QStringLiteral("creator_id"), QStringLiteral("u"))
        .set(QStringLiteral("workspace_id"), QStringLiteral("w"))
        .set(QStringLiteral("status"), QStringLiteral("active"))
        .set(QStringLiteral("payload_json"), QStringLiteral("{}"));
    auto insert = sqlite::insertStatement(messages_db::messages(), minimal);
    ASSERT_TRUE(insert.has_value());
    ASSERT_TRUE(execute(insert->sql, insert->values).has_value());
    auto row =
        sqlite::testing::run(db->selectOne(QStringLiteral("SELECT ") + MessageRow::selectColumns() +
                                           QStringLiteral(" FROM messages")));
    ASSERT_TRUE(row && *row);
    for (const char* zero : {"channel_sequence", "message_ts", "notify", "duration_ms",
                             "is_text_message", "last_updated_at", "last_heard_at",
                             "server_heard_ms", "client_heard_ms", "has_attachments"}) {
        EXPECT_EQ((*row)->integer(QString::fromLatin1(zero)), 0) << zero;
    }
    for (const char* null :
         {"conversation_id", "parent_message_id", "message_type", "source_message_id", "client_id",
          "notes", "caught_up_status", "attachments_json"}) {
        EXPECT_TRUE((*row)->isNull(QString::fromLatin1(null))) << null;
    }

    // Without the payload nothing reaches SQL: the refusal names the field.
    sqlite::Companion noPayload;
    noPayload.set(QStringLiteral("id"), QStringLiteral("m2"))
        .set(QStringLiteral("creator_id"), QStringLiteral("u"))
        .set(QStringLiteral("workspace_id"), QStringLiteral("w"))
        .set(QStringLiteral("status"), QStringLiteral("active"));
    auto refused = sqlite::insertStatement(messages_db::messages(), noPayload);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().message.contains(QStringLiteral("payloadJson")));

    // A flag outside 0 and 1 and a label of a message that has no row both fail.
    EXPECT_FALSE(execute(QStringLiteral("UPDATE messages SET notify = 2")).has_value());
    auto label = sqlite::insertStatement(
        messages_db::messageLabels(),
        MessageLabelRow{.messageId = QStringLiteral("ghost"), .labelId = QStringLiteral("l")}
            .toCompanion());
    ASSERT_TRUE(label.has_value());
    EXPECT_FALSE(execute(label->sql, label->values).has_value());
}

TEST_F(MessagesDatabaseTest, DeletingAMessageCascadesToItsLabelsAndTellsTheirWatchers)
{
    open();
    const Message message = message_store_testing::richMessage(QStringLiteral("m1"));
    auto row = MessageRowMapper::toDataRow(message);
    ASSERT_TRUE(row.has_value());
    auto insert = sqlite::insertStatement(messages_db::messages(), row->toCompanion());
    ASSERT_TRUE(execute(insert->sql, insert->values).has_value());
    for (const MessageLabelRow& label : MessageRowMapper::labelRows(message)) {
        auto statement = sqlite::insertStatement(messages_db::messageLabels(), label.toCompanion());
        ASSERT_TRUE(execute(statement->sql, statement->values).has_value());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM message_labels")), 2);

    std::vector<sqlite::TableUpdates> heard;
    auto listening = db->tableUpdates({messages_db::labelsTable()}, false)
                         .listen([&](const sqlite::TableUpdates& u) { heard.push_back(u); });
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM messages WHERE id = ?"), {QStringLiteral("m1")},
                        sqlite::writesTo(messages_db::messagesTable(), sqlite::UpdateKind::Delete))
                    .has_value());
    sqlite::testing::settle(db);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM message_labels")), 0);
    ASSERT_EQ(heard.size(), 1u);
    bool labelsDeleted = false;
    for (const auto& update : heard.front()) {
        labelsDeleted = labelsDeleted || (update.table == messages_db::labelsTable() &&
                                          sqlite::hasKind(update.kind, sqlite::UpdateKind::Delete));
    }
    EXPECT_TRUE(labelsDeleted);
}

} // namespace
