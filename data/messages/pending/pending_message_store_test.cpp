#include "data/core/data_core_test_fixture.h"
#include "data/core/drift_store.h"
#include "data/messages/pending/local_pending_message_data_source_impl.h"
#include "data/messages/pending/pending_messages_database.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/sqlite/sqlite_test_fixture.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::testing;
using sqlite::testing::RawConnection;

namespace {

template <typename T> T run(QCoro::Task<T> task)
{
    return sqlite::testing::run(std::move(task));
}

PendingMessage messageOf(const QString& id)
{
    return PendingMessage{
        .createdAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'123),
        .type = PendingMessageType::channel,
        .workspaceGuid = QStringLiteral("w1"),
        .channelGuid = QStringLiteral("c1"),
        .duration = 1200,
        .status = MessageStatus::queued,
        .uniqueMessageId = id,
        .isPartialTranscription = false,
        .transcriptionTimeCodes = {TranscriptionTimeCodes{
            .words = QStringLiteral("hi"), .startMs = 0, .endMs = 20}},
        .isPrerecordedMessage = false,
        .isTextMessage = false,
        .isVoicemail = false,
        .messageData = MessageData{.utmSource = QStringLiteral("s")},
        .audioDelivery = AudioDelivery::streaming,
        .streamFinished = false,
        .userGuid = QStringLiteral("u1"),
        .taggedUserIds = {QStringLiteral("a"), QStringLiteral("b")},
        .endStreamReason = EndStreamReason::userCompleted,
        .startAttemptState = StartAttemptState::inFlight,
        .lastStartStatusCode = 201,
    };
}

class PendingMessageStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(recordings());
        open();
    }
    void TearDown() override { close(); }

    QString path() const { return driftStorePath(folder.path(), DriftStore::pendingMessages); }
    QString recordings() const { return folder.file(QStringLiteral("recordings")); }

    void open(std::optional<docstore::DocumentDatabase> legacy = std::nullopt)
    {
        db = pending_messages_db::open(folder.path(), clock);
        store = std::make_shared<LocalPendingMessageDataSourceImpl>(
            LocalPendingMessageDataSourceImpl::Deps{
                .database = db, .legacyDatabase = legacy, .recordingsFolder = recordings()},
            clock);
    }
    void close()
    {
        store.reset();
        if (db) {
            run(db->close());
            db.reset();
        }
    }

    docstore::DocumentDatabase
    legacyWith(const std::vector<std::pair<QString, nlohmann::ordered_json>>& records)
    {
        auto legacy = run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("old.db"))));
        EXPECT_TRUE(legacy);
        for (const auto& [key, value] : records) {
            EXPECT_FALSE(
                run(legacy->put(LocalPendingMessageDataSourceImpl::legacyStoreName(), key, value)));
        }
        return *legacy;
    }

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

    testkit::TempFolder folder;
    VirtualClock clock;
    RecordedLogs logs;
    std::shared_ptr<sqlite::Database> db;
    std::shared_ptr<LocalPendingMessageDataSourceImpl> store;
};

TEST_F(PendingMessageStoreTest, ANewFileHasTheTableItsChecksAndTheStatusIndex)
{
    ASSERT_TRUE(run(db->open()));
    EXPECT_EQ(scalar("PRAGMA user_version"), 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('pending_messages')"), 36);
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name = "
                     "'idx_pending_messages_status'"),
              1);
    RawConnection raw(path());
    EXPECT_NE(raw.exec("INSERT INTO pending_messages (unique_message_id, workspace_guid, status, "
                       "type, audio_delivery, stream_finished) VALUES ('x', 'w', 'queued', "
                       "'channel', 'streaming', 2)"),
              0);
}

TEST_F(PendingMessageStoreTest, AVersion2FileGainsTheStartColumnsAndMarksFailedStarts)
{
    close();
    prepare("CREATE TABLE pending_messages (unique_message_id TEXT NOT NULL PRIMARY KEY, "
            "workspace_guid TEXT NOT NULL, status TEXT NOT NULL, type TEXT NOT NULL, "
            "audio_delivery TEXT NOT NULL, stream_finished INTEGER NOT NULL, server_guid TEXT, "
            "send_attempts INTEGER NOT NULL DEFAULT 0, end_stream_reason TEXT);"
            "INSERT INTO pending_messages (unique_message_id, workspace_guid, status, type, "
            "audio_delivery, stream_finished, server_guid, send_attempts) VALUES "
            "('tried', 'w', 'queued', 'channel', 'streaming', 0, NULL, 2),"
            "('started', 'w', 'queued', 'channel', 'streaming', 0, 's', 2),"
            "('new', 'w', 'queued', 'channel', 'streaming', 0, NULL, 0);"
            "PRAGMA user_version = 2;");
    open();
    auto all = run(store->readAll());
    ASSERT_TRUE(all) << all.error().message.toStdString();
    ASSERT_EQ(all->size(), 3);
    EXPECT_EQ(all->at(0).startAttemptState, StartAttemptState::failed);
    EXPECT_EQ(all->at(1).startAttemptState, std::nullopt);
    EXPECT_EQ(all->at(2).startAttemptState, std::nullopt);
    EXPECT_EQ(scalar("PRAGMA user_version"), 3);
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('pending_messages') WHERE name IN "
                     "('start_attempt_state', 'last_start_status_code')"),
              2);
}

TEST_F(PendingMessageStoreTest, AVersion4FileIsRefusedAndLeftByteForByte)
{
    ASSERT_FALSE(run(store->upsert(messageOf(QStringLiteral("m")))));
    close();
    prepare("PRAGMA user_version = 4;");
    const QByteArray before = sqlite::testing::fileBytes(path());
    open();
    auto all = run(store->readAll());
    ASSERT_FALSE(all);
    EXPECT_TRUE(all.error().message.contains(QStringLiteral("ondrel_pending_messages_db")))
        << all.error().message.toStdString();
    EXPECT_TRUE(run(store->upsert(messageOf(QStringLiteral("n")))).has_value());
    close();
    EXPECT_EQ(sqlite::testing::fileBytes(path()), before);
}

TEST_F(PendingMessageStoreTest, RowsMapBothWaysAndOddColumnsReadAsTheirEmptyValues)
{
    PendingMessage full = messageOf(QStringLiteral("m"));
    full.messageData = MessageData{};
    full.createdAt = DateTime::fromMicrosecondsSinceEpoch(-500, true); // 23:59:59.999500Z
    ASSERT_FALSE(run(store->upsert(full)));
    {
        RawConnection raw(path());
        EXPECT_EQ(raw.scalar("SELECT created_at_ms FROM pending_messages"), -1);
        EXPECT_EQ(raw.exec("UPDATE pending_messages SET pre_attachments_json = '[\"p\"]'"), 0);
    }
    auto read = run(store->read(QStringLiteral("m")));
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->messageData, MessageData{});
    EXPECT_EQ((*read)->createdAt, DateTime::fromMillisecondsSinceEpoch(-1));
    EXPECT_EQ((*read)->taggedUserIds, full.taggedUserIds);
    EXPECT_EQ((*read)->transcriptionTimeCodes, full.transcriptionTimeCodes);

    // An upsert rewrites every mapped column and keeps the pre-attachments; empty lists are NULL.
    PendingMessage changed = full;
    changed.taggedUserIds = {};
    changed.transcriptionTimeCodes = {};
    changed.messageData = std::nullopt;
    ASSERT_FALSE(run(store->upsert(changed)));
    {
        RawConnection raw(path());
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM pending_messages WHERE pre_attachments_json = "
                             "'[\"p\"]' AND tagged_user_ids_json IS NULL AND "
                             "transcription_time_codes_json IS NULL AND utm_data_json IS NULL"),
                  1);
        ASSERT_EQ(raw.exec("UPDATE pending_messages SET status = 'sending', type = 'x', "
                           "audio_delivery = '', end_stream_reason = 'other', "
                           "transcription_time_codes_json = '[3, {\"words\": null, \"startMs\": "
                           "0, \"endMs\": 20}]', tagged_user_ids_json = '[\"a\", 7, \"b\"]', "
                           "utm_data_json = 'not json'"),
                  0);
    }
    read = run(store->read(QStringLiteral("m")));
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->status, MessageStatus::queued);
    EXPECT_EQ((*read)->type, PendingMessageType::channel);
    EXPECT_EQ((*read)->audioDelivery, AudioDelivery::streaming);
    EXPECT_EQ((*read)->endStreamReason, std::nullopt);
    EXPECT_EQ((*read)->transcriptionTimeCodes,
              (QList<TranscriptionTimeCodes>{{.words = std::nullopt, .startMs = 0, .endMs = 20}}));
    EXPECT_EQ((*read)->taggedUserIds, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ((*read)->messageData, std::nullopt);

    // The storage map keeps the old record's key order and local ISO times.
    auto row = run(db->selectOne(QStringLiteral("SELECT * FROM pending_messages")));
    ASSERT_TRUE(row && *row);
    const auto map = PendingMessageRowMapper::storageMapFromRow(**row);
    std::vector<std::string> keys;
    for (const auto& item : map.items()) {
        keys.push_back(item.key());
    }
    ASSERT_EQ(keys.size(), 36u);
    EXPECT_EQ(keys.front(), "workspaceGuid");
    EXPECT_EQ(keys.at(11), "preAttachments");
    EXPECT_EQ(keys.back(), "lastStartStatusCode");
    EXPECT_EQ(map["preAttachments"], nlohmann::ordered_json::array({"p"}));
    EXPECT_EQ(map["createdAt"],
              DateTime::fromMillisecondsSinceEpoch(-1).toIso8601String().toStdString());
    EXPECT_GT(*run(store->getStorageSizeInBytes()), 0);
}

TEST_F(PendingMessageStoreTest, RowsSurviveARestartInTheirOrder)
{
    for (const char* id : {"c", "a", "b"}) {
        ASSERT_FALSE(run(store->upsert(messageOf(QString::fromLatin1(id)))));
    }
    ASSERT_FALSE(run(store->upsert(messageOf(QStringLiteral("a")))));
    close();
    open();
    auto all = run(store->readAll());
    ASSERT_TRUE(all);
    QStringList ids;
    for (const auto& message : *all) {
        ids.append(message.uniqueMessageId);
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(all->at(1), messageOf(QStringLiteral("a")));
    EXPECT_EQ(*run(store->count()), 3);
}

TEST_F(PendingMessageStoreTest, WritesThatChangeNothingStayQuiet)
{
    const PendingMessage message = messageOf(QStringLiteral("m"));
    ASSERT_FALSE(run(store->upsert(message)));
    std::vector<QList<PendingMessage>> lists;
    auto subscription = store->watchAll().listen([&](const Result<QList<PendingMessage>>& list) {
        ASSERT_TRUE(list);
        lists.push_back(*list);
    });
    sqlite::testing::settle(db);
    ASSERT_EQ(lists.size(), 1u);
    int writes = 0;
    auto updates = db->tableUpdates({}, false).listen([&](const auto&) { ++writes; });
    ASSERT_FALSE(run(store->upsert(message)));
    EXPECT_EQ(*run(store->addPacketsSent(QStringLiteral("m"), 0)), message);
    EXPECT_EQ(*run(store->addPacketsSent(QStringLiteral("m"), -3)), message);
    EXPECT_EQ(*run(store->updateFields(QStringLiteral("m"), {})), message);
    EXPECT_EQ(*run(store->updateStartAttempt(QStringLiteral("m"), StartAttemptState::inFlight,
                                             std::nullopt)),
              message);
    EXPECT_FALSE(run(store->clearMinimumRetryTime({QString(), QStringLiteral("m")})));
    EXPECT_FALSE(run(store->remove(QString())));
    sqlite::testing::settle(db);
    EXPECT_EQ(lists.size(), 1u);
    EXPECT_EQ(writes, 0);
}

TEST_F(PendingMessageStoreTest, FieldUpdatesCountersAndStartAttempts)
{
    PendingMessage message = messageOf(QStringLiteral("m"));
    message.folderId = QStringLiteral("f");
    ASSERT_FALSE(run(store->upsert(message)));

    auto kept = run(store->updateFields(QStringLiteral("m"), {.status = MessageStatus::paused}));
    ASSERT_TRUE(kept && *kept);
    EXPECT_EQ((*kept)->folderId, QStringLiteral("f"));
    auto cleared = run(store->updateFields(
        QStringLiteral("m"), {.minimumRetryTime = Wrapped<DateTime>{DateTime::now(clock)},
                              .folderId = Wrapped<QString>{}}));
    ASSERT_TRUE(cleared && *cleared);
    EXPECT_EQ((*cleared)->folderId, std::nullopt);
    EXPECT_TRUE((*cleared)->minimumRetryTime.has_value());
    ASSERT_FALSE(run(store->clearMinimumRetryTime({QStringLiteral("m")})));
    EXPECT_EQ((*run(store->read(QStringLiteral("m"))))->minimumRetryTime, std::nullopt);

    // Two increments at once both count: SQLite adds, not the store.
    auto first = store->updateFields(QStringLiteral("m"), {.increaseTotalPackets = true});
    auto second = store->updateFields(QStringLiteral("m"), {.increaseTotalPackets = true});
    run(std::move(first));
    auto after = run(std::move(second));
    ASSERT_TRUE(after && *after);
    EXPECT_EQ((*after)->totalPackets, 2);
    EXPECT_EQ((*run(store->addPacketsSent(QStringLiteral("m"), 5)))->packetsSent, 5);

    struct Case
    {
        const char* label;
        std::optional<StartAttemptState> state;
        std::optional<qint64> code;
        std::optional<StartAttemptState> expectedState;
        std::optional<qint64> expectedCode;
    };
    const Case cases[] = {
        {"same state, other code", StartAttemptState::inFlight, 503, StartAttemptState::inFlight,
         503},
        {"new state, no code", StartAttemptState::succeeded, std::nullopt,
         StartAttemptState::succeeded, 503},
        {"none", std::nullopt, std::nullopt, std::nullopt, 503},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto updated = run(store->updateStartAttempt(QStringLiteral("m"), c.state, c.code));
        ASSERT_TRUE(updated && *updated);
        EXPECT_EQ((*updated)->startAttemptState, c.expectedState);
        EXPECT_EQ((*updated)->lastStartStatusCode, c.expectedCode);
    }
    EXPECT_EQ(*run(store->updateFields(QStringLiteral("absent"), {.duration = 3})), std::nullopt);
    ASSERT_FALSE(run(store->remove(QStringLiteral("m"))));
    EXPECT_EQ(*run(store->count()), 0);
}

TEST_F(PendingMessageStoreTest, LegacyRecordsAreCarriedOverOnceWithTheUnreadableOnesSalvaged)
{
    close();
    nlohmann::ordered_json good = {{"workspaceGuid", "w"},
                                   {"uniqueMessageId", "old-1"},
                                   {"streamFinished", true},
                                   {"status", "paused"},
                                   {"createdAt", "2024-05-01T13:45:10.123Z"}};
    nlohmann::ordered_json twin = good;
    twin["workspaceGuid"] = "second";
    auto legacy = legacyWith(
        {{QStringLiteral("k1"), good},
         {QStringLiteral("k2"), twin},
         {QStringLiteral("broken"), {{"workspaceGuid", "w"}, {"createdAt", "no date"}}}});
    open(legacy);
    auto found = run(store->read(QStringLiteral("old-1")));
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->workspaceGuid, QStringLiteral("w")); // the first of two records wins
    EXPECT_EQ((*found)->streamFinished, true);
    auto salvaged = run(store->read(QStringLiteral("broken")));
    ASSERT_TRUE(salvaged && *salvaged);
    EXPECT_EQ(**salvaged,
              salvageLegacyPendingRecord(QStringLiteral("broken"), {{"workspaceGuid", "w"}}));
    EXPECT_EQ((*salvaged)->status, MessageStatus::paused);
    EXPECT_EQ((*salvaged)->createdAt, std::nullopt);
    EXPECT_EQ(logs.containing(QStringLiteral("Salvaging unmappable legacy pending message broken"))
                  .size(),
              1u);
    EXPECT_EQ(*run(legacy.count(LocalPendingMessageDataSourceImpl::legacyStoreName())), 0);
    EXPECT_EQ(*run(store->count()), 2);
}

TEST_F(PendingMessageStoreTest, AFailingCarryOverFailsStrictCallsAndTheWatchRetries)
{
    close();
    auto legacy = legacyWith({{QStringLiteral("k"), {{"uniqueMessageId", "x"}}}});
    run(legacy.close());
    open(legacy);
    EXPECT_FALSE(run(store->readAll()));
    EXPECT_TRUE(run(store->remove(QStringLiteral("x"))).has_value());
    // Best-effort writes go on with the table alone.
    EXPECT_FALSE(run(store->upsert(messageOf(QStringLiteral("m")))));
    logs.clear();
    int lists = 0;
    auto subscription =
        store->watchAll().listen([&](const Result<QList<PendingMessage>>&) { ++lists; });
    testkit::settle(clock);
    const QString retry = QStringLiteral("Cannot start watching pending messages until the legacy "
                                         "carry-over succeeds; retrying in 0:00:05.000000");
    EXPECT_EQ(logs.containing(retry).size(), 1u);
    clock.advance(std::chrono::seconds(5));
    testkit::settle(clock);
    EXPECT_EQ(logs.containing(retry).size(), 2u);
    subscription.cancel();
    clock.advance(std::chrono::seconds(20));
    testkit::settle(clock);
    EXPECT_EQ(logs.containing(retry).size(), 2u);
    EXPECT_EQ(lists, 0);
}

TEST_F(PendingMessageStoreTest, ClearDeletesOnlyRecordingsInsideTheRecordingsFolder)
{
    close();
    auto legacy =
        legacyWith({{QStringLiteral("k"),
                     {{"workspaceGuid", "w"},
                      {"uniqueMessageId", "old"},
                      {"streamFinished", false},
                      {"filePath", folder.file(QStringLiteral("legacy.ogg")).toStdString()}}}});
    open(legacy);
    const QString inside = recordings() + QStringLiteral("/take.ogg");
    const QString outside = folder.file(QStringLiteral("keep.ogg"));
    const QString sneaky = recordings() + QStringLiteral("/../keep.ogg");
    for (const QString& file : {inside, outside, folder.file(QStringLiteral("legacy.ogg"))}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OggS");
    }
    const QString paths[] = {inside, outside, sneaky, recordings() + QStringLiteral("/gone.ogg")};
    int n = 0;
    for (const QString& filePath : paths) {
        PendingMessage message = messageOf(QStringLiteral("m%1").arg(n++));
        message.filePath = filePath;
        ASSERT_FALSE(run(store->upsert(message)));
    }
    run(store->clear());
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(*run(store->count()), 0);
    EXPECT_TRUE(logs.containing(QStringLiteral("Could not delete")).empty());
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("legacy.ogg"))));
    EXPECT_EQ(logs.containing(QStringLiteral("outside the recordings folder")).size(), 3u);
    // The legacy record was carried over by the first upsert and then cleared with the rest.
    EXPECT_EQ(*run(store->read(QStringLiteral("old"))), std::nullopt);
}

} // namespace
