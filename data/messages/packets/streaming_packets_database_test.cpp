#include "data/messages/packets/streaming_packet_store_fixture.h"

using namespace ondrel;
using namespace ondrel::testing;
using sqlite::testing::RawConnection;
using sqlite::testing::RecordedDiagnostics;

namespace {

class StreamingPacketsDatabaseTest : public StreamingPacketStoreFixture
{
protected:
    // Writes an older or damaged file before the store first opens it.
    void prepare(const char* sql)
    {
        RawConnection raw(path());
        ASSERT_EQ(raw.exec(sql), 0) << sqlite3_errmsg(raw.handle());
    }

    qint64 scalar(const char* sql)
    {
        RawConnection raw(path());
        return raw.scalar(sql);
    }

    bool hasObject(const char* name)
    {
        RawConnection raw(path());
        const QByteArray sql =
            QByteArray("SELECT count(*) FROM sqlite_master WHERE name = '") + name + "'";
        return raw.scalar(sql.constData()) == 1;
    }
};

TEST_F(StreamingPacketsDatabaseTest, ANewFileGetsTheTablesTheTriggerAndThePartialIndex)
{
    ASSERT_TRUE(run(db->open()));
    EXPECT_EQ(scalar("PRAGMA user_version"), 4);
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('packet_send_status')"), 5);
    EXPECT_TRUE(hasObject("streaming_packets_create_send_status_v1"));
    EXPECT_TRUE(hasObject("packet_send_status_unsent_by_key"));
    {
        RawConnection raw(path());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.handle(), "PRAGMA journal_mode", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
        sqlite3_finalize(stmt);
    }

    // The trigger makes the status row of a packet inserted by any writer, and keeps an existing
    // one.
    prepare("INSERT INTO packet_send_status (message_id, sequence_number, sent_at) "
            "VALUES ('m', 1, 99);"
            "INSERT INTO streaming_packets VALUES ('m', 0, x'00'), ('m', 1, x'01');");
    EXPECT_EQ(scalar("SELECT count(*) FROM packet_send_status WHERE sent_at IS NULL"), 1);
    EXPECT_EQ(scalar("SELECT sent_at FROM packet_send_status WHERE sequence_number = 1"), 99);

    // A later start only reads the schema objects: nothing to repair.
    reopen();
    RecordedDiagnostics diagnostics;
    ASSERT_TRUE(run(db->open()));
    EXPECT_TRUE(diagnostics.logs.empty());
}

TEST_F(StreamingPacketsDatabaseTest, OlderFilesAreUpgradedAndTheirPacketsGetUnsentStatusRows)
{
    struct Case
    {
        const char* label;
        const char* file;
        qsizetype unsent;
    };
    const Case cases[] = {
        {"version 1: packets only",
         "CREATE TABLE streaming_packets (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
         "NULL, data BLOB NOT NULL, PRIMARY KEY (message_id, sequence_number));"
         "INSERT INTO streaming_packets VALUES ('a', 0, x'00'), ('a', 1, x'01'), ('b', -1, x'');"
         "PRAGMA user_version = 1;",
         3},
        {"version 2: no attempt-time column",
         "CREATE TABLE streaming_packets (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
         "NULL, data BLOB NOT NULL, PRIMARY KEY (message_id, sequence_number));"
         "CREATE TABLE packet_send_status (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
         "NULL, sent_at INTEGER NULL, attempt_count INTEGER NOT NULL DEFAULT 0, PRIMARY KEY "
         "(message_id, sequence_number));"
         "INSERT INTO streaming_packets VALUES ('a', 0, x'00'), ('a', 1, x'01'), ('b', -1, x'');"
         "INSERT INTO packet_send_status (message_id, sequence_number, sent_at) "
         "VALUES ('a', 0, 1700000000);"
         "PRAGMA user_version = 2;",
         2},
        {"version 3: the retired index, some status rows missing",
         "CREATE TABLE streaming_packets (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
         "NULL, data BLOB NOT NULL, PRIMARY KEY (message_id, sequence_number));"
         "CREATE TABLE packet_send_status (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
         "NULL, sent_at INTEGER NULL, last_attempt_at_ms INTEGER NULL, attempt_count INTEGER NOT "
         "NULL DEFAULT 0, PRIMARY KEY (message_id, sequence_number));"
         "CREATE INDEX packet_send_status_unsent_by_message ON packet_send_status (message_id) "
         "WHERE sent_at IS NULL;"
         "INSERT INTO streaming_packets VALUES ('a', 0, x'00'), ('a', 1, x'01'), ('b', -1, x'');"
         "INSERT INTO packet_send_status (message_id, sequence_number, sent_at) "
         "VALUES ('a', 0, 1700000000);"
         "PRAGMA user_version = 3;",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(path());
        reopen();
        prepare(c.file);
        auto refs = run(store->readUnsentRefs());
        ASSERT_TRUE(refs) << refs.error().message.toStdString();
        EXPECT_EQ(refs->size(), c.unsent);
        EXPECT_EQ(scalar("PRAGMA user_version"), 4);
        EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('packet_send_status')"), 5);
        EXPECT_EQ(scalar("SELECT count(*) FROM packet_send_status"), 3);
        EXPECT_EQ(scalar("SELECT count(*) FROM packet_send_status WHERE attempt_count != 0 OR "
                         "last_attempt_at_ms IS NOT NULL"),
                  0);
        EXPECT_TRUE(hasObject("streaming_packets_create_send_status_v1"));
        EXPECT_TRUE(hasObject("packet_send_status_unsent_by_key"));
        EXPECT_FALSE(hasObject("packet_send_status_unsent_by_message"));
    }
}

TEST_F(StreamingPacketsDatabaseTest, ACurrentFileThatLostItsTriggerIsRepairedAtTheNextStart)
{
    putAll({packetOf(QStringLiteral("m"), 0)});
    reopen();
    prepare("DROP TRIGGER streaming_packets_create_send_status_v1;"
            "DROP INDEX packet_send_status_unsent_by_key;"
            "INSERT INTO streaming_packets VALUES ('m', 1, x'01');");
    auto refs = run(store->readUnsentRefs());
    ASSERT_TRUE(refs);
    EXPECT_EQ(refs->size(), 2);
    EXPECT_TRUE(hasObject("streaming_packets_create_send_status_v1"));
    EXPECT_TRUE(hasObject("packet_send_status_unsent_by_key"));
}

TEST_F(StreamingPacketsDatabaseTest, AFileOfANewerBuildIsRefusedAndLeftByteForByte)
{
    prepare("PRAGMA journal_mode = WAL;"
            "CREATE TABLE streaming_packets (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
            "NULL, data BLOB NOT NULL, extra TEXT, PRIMARY KEY (message_id, sequence_number));"
            "INSERT INTO streaming_packets VALUES ('m', 0, x'00', 'x');"
            "PRAGMA user_version = 5;");
    const QByteArray before = sqlite::testing::fileBytes(path());
    ASSERT_FALSE(before.isEmpty());

    auto refs = run(store->readAllRefs());
    ASSERT_FALSE(refs);
    EXPECT_TRUE(refs.error().message.contains(QStringLiteral("ondrel_streaming_packets")))
        << refs.error().message.toStdString();
    auto again = run(store->put(packetOf(QStringLiteral("m"), 1)));
    EXPECT_TRUE(again.has_value());
    TearDown();
    db.reset();
    EXPECT_EQ(sqlite::testing::fileBytes(path()), before);
}

TEST_F(StreamingPacketsDatabaseTest, AFailedBackfillFailsTheOpenForTheRestOfTheRun)
{
    // The status "table" of this damaged file cannot take rows, so the backfill fails.
    prepare(
        "CREATE TABLE streaming_packets (message_id TEXT NOT NULL, sequence_number INTEGER NOT "
        "NULL, data BLOB NOT NULL, PRIMARY KEY (message_id, sequence_number));"
        "INSERT INTO streaming_packets VALUES ('m', 0, x'00');"
        "CREATE VIEW packet_send_status AS SELECT message_id, sequence_number, NULL AS sent_at, "
        "NULL AS last_attempt_at_ms, 0 AS attempt_count FROM streaming_packets WHERE 0;"
        "PRAGMA user_version = 3;");
    RecordedDiagnostics diagnostics;
    auto first = run(store->count());
    ASSERT_FALSE(first);
    auto second = run(store->count());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().message, first.error().message);
    const auto lines = diagnostics.linesContaining(
        QStringLiteral("Send-status completeness failed; the streaming packet store will not open "
                       "this session"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->tag, QStringLiteral("StreamingPacketsDatabase"));
    EXPECT_EQ(lines.front()->context,
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("database"), QStringLiteral("ondrel_streaming_packets")},
                  {QStringLiteral("step"), QStringLiteral("backfill")}}));
}

TEST(StreamingPacketRowsTest, RowsCompareTheirBytesAndPrintEveryField)
{
    const StreamingPacketRow row{
        .messageId = QStringLiteral("m"), .sequenceNumber = 2, .data = QByteArray("\x01\x02", 2)};
    StreamingPacketRow other = row;
    other.data[1] = '\x03';
    EXPECT_NE(row, other);
    EXPECT_EQ(row.toJson().dump(), R"({"messageId":"m","sequenceNumber":2,"data":[1,2]})");
    EXPECT_EQ(row.toString(),
              QStringLiteral("StreamingPacketRow(messageId: m, sequenceNumber: 2, data: 2 bytes)"));
    const PacketSendStatusRow status{.messageId = QStringLiteral("m"), .sequenceNumber = 2};
    EXPECT_EQ(status.toJson().dump(), R"({"messageId":"m","sequenceNumber":2,"sentAt":null,)"
                                      R"("lastAttemptAtMs":null,"attemptCount":0})");
    EXPECT_TRUE(status.toString().startsWith(u"PacketSendStatusRow("));
}

} // namespace
