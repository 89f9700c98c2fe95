#pragma once

// The outgoing queue on real store files (pending rows, packets, audio bytes) in a temporary
// folder, with the real preferences store, the real circuit breaker and the real packet sender
// over a scripted socket and HTTP road, on a virtual clock. The message repository, the
// conversations, attachments, personal links, the recorder and the socket's status are fakes.
#include "api/resilience/network_circuit_breaker.h"
#include "data/messages/packets/streaming_packet_store_impl.h"
#include "data/messages/packets/streaming_packets_database.h"
#include "data/messages/pending/local_pending_message_data_source_impl.h"
#include "data/messages/pending/pending_messages_database.h"
#include "data/messages/send_queue/message_send_queue_impl.h"
#include "data/messages/sender/packet_sender_fixture.h"
#include "data/messages/unsent/bytes_packets_database.h"
#include "data/messages/unsent/local_bytes_packets_data_source_impl.h"
#include "data/sync/sync_test_fixture.h"
#include "domain/attachments/attachment_repository.h"
#include "domain/attachments/attachment_send_queue.h"
#include "domain/conversations/message_conversation_services.h"
#include "domain/core/open_cubit_provider.h"
#include "domain/library/ondrel_link_repository.h"
#include "domain/messages/recording_manager.h"
#include "domain/messages/send_queue_socket.h"
#include "domain/session/deep_link_service.h"
#include "platform/telemetry/recording_analytics_client.h"

#include <gtest/gtest.h>

namespace ondrel::send_queue_testing {

using testing::FakePacketSocket;
using testing::FakeUploadChannel;
using testing::RecordingLogger;

// The message repository as the queue sees it: local copies in memory, the service's answers
// scripted per server id, reads that can be held back per id.
class FakeMessages final : public SendQueueMessages
{
public:
    QCoro::Task<std::optional<Message>> createPendingMessage(PendingMessage row) override
    {
        if (failCreate) {
            co_return std::nullopt;
        }
        Message message{.messageId = row.uniqueMessageId,
                        .creatorId = row.userGuid,
                        .workspaceGuid = row.workspaceGuid,
                        .conversationId = row.channelGuid,
                        .status = MessageStatus::queued,
                        .parentMessageId = row.parentMessageGuid,
                        .isTextMessage = row.isTextMessage,
                        .transcript = row.transcriptionText,
                        .clientId = row.uniqueMessageId};
        local.insert(message.messageId, message);
        co_return message;
    }
    QCoro::Task<std::optional<Message>> readOne(QString messageId) override
    {
        ++reads[messageId];
        if (held.contains(messageId)) {
            Completer<void> gate = held.value(messageId);
            co_await gate.future();
        }
        co_return local.contains(messageId) ? std::optional<Message>(local.value(messageId))
                                            : std::nullopt;
    }
    QCoro::Task<std::optional<Message>> getOrLoadMessage(QString messageId) override
    {
        co_return local.contains(messageId) ? std::optional<Message>(local.value(messageId))
                                            : std::nullopt;
    }
    QCoro::Task<Result<Message>> loadMessage(QString messageId) override
    {
        loads.append(messageId);
        if (remote.contains(messageId)) {
            co_return remote.value(messageId);
        }
        co_return failure(OndrelError{.message = QStringLiteral("not scripted"), .code = 500});
    }
    QCoro::Task<VoidResult> deleteMessage(QString messageId, bool offlineOnly) override
    {
        deletes.append(messageId + (offlineOnly ? QStringLiteral(" offline") : QString()));
        local.remove(messageId);
        co_return std::nullopt;
    }

    QCoro::Task<VoidResult> storeMessage(Message message) override
    {
        stored.append(message.messageId);
        local.insert(message.messageId, message);
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> setRecordedDuration(QString messageId, qint64 durationMs) override
    {
        if (local.contains(messageId)) {
            local[messageId].durationMs = durationMs;
        }
        co_return std::nullopt;
    }
    void updateNotNotifiedUsers(QString messageId, QString,
                                QList<UsersNotAllowedReceiveNotifications>) override
    {
        notNotified.append(messageId);
    }

    void hold(const QString& id) { held.insert(id, Completer<void>()); }
    void release(const QString& id) { held.take(id).complete(); }

    QHash<QString, Message> local;
    QHash<QString, Result<Message>> remote;
    QHash<QString, Completer<void>> held;
    QHash<QString, int> reads;
    QStringList loads;
    QStringList deletes;
    QStringList stored;
    QStringList notNotified;
    bool failCreate = false;
};

// The real pending-message store, with removals that fail on demand.
class FlakyPendingMessages final : public LocalPendingMessageDataSource
{
public:
    explicit FlakyPendingMessages(std::shared_ptr<LocalPendingMessageDataSource> inner)
        : m_inner(std::move(inner))
    {}

    Stream<Result<QList<PendingMessage>>> watchAll() override { return m_inner->watchAll(); }
    QCoro::Task<Result<QList<PendingMessage>>> readAll() override { return m_inner->readAll(); }
    QCoro::Task<Result<std::optional<PendingMessage>>> read(QString id) override
    {
        return m_inner->read(std::move(id));
    }
    QCoro::Task<Result<QList<PendingMessage>>>
    readAllByStatus(QList<MessageStatus> statuses) override
    {
        return m_inner->readAllByStatus(std::move(statuses));
    }
    QCoro::Task<VoidResult> upsert(PendingMessage message) override
    {
        return m_inner->upsert(std::move(message));
    }
    QCoro::Task<Result<std::optional<PendingMessage>>>
    updateFields(QString id, PendingMessageChanges changes) override
    {
        return m_inner->updateFields(std::move(id), std::move(changes));
    }
    QCoro::Task<Result<std::optional<PendingMessage>>>
    updateStartAttempt(QString id, std::optional<StartAttemptState> state,
                       std::optional<qint64> statusCode) override
    {
        return m_inner->updateStartAttempt(std::move(id), state, statusCode);
    }
    QCoro::Task<VoidResult> clearMinimumRetryTime(QStringList ids) override
    {
        return m_inner->clearMinimumRetryTime(std::move(ids));
    }
    QCoro::Task<Result<std::optional<PendingMessage>>> addPacketsSent(QString id,
                                                                      qint64 count) override
    {
        return m_inner->addPacketsSent(std::move(id), count);
    }
    QCoro::Task<VoidResult> remove(QString id) override
    {
        ++removes;
        if (failRemoves > 0) {
            --failRemoves;
            return refused();
        }
        return m_inner->remove(std::move(id));
    }
    QCoro::Task<Result<qint64>> count() override { return m_inner->count(); }
    QCoro::Task<Result<qint64>> getStorageSizeInBytes() override
    {
        return m_inner->getStorageSizeInBytes();
    }
    QCoro::Task<void> flush() override { return m_inner->flush(); }
    QCoro::Task<void> clear() override { return m_inner->clear(); }
    QCoro::Task<VoidResult> clearQueue() override { return m_inner->clearQueue(); }

    // The next removals that fail.
    int failRemoves = 0;
    int removes = 0;

private:
    static QCoro::Task<VoidResult> refused()
    {
        co_return OndrelError{.message = QStringLiteral("pending store busy")};
    }
    std::shared_ptr<LocalPendingMessageDataSource> m_inner;
};

class FakeConversations final : public MessageConversationServices
{
public:
    QCoro::Task<std::optional<Channel>> getChannel(QString conversationId) override
    {
        co_return channels.contains(conversationId)
            ? std::optional<Channel>(channels.value(conversationId))
            : std::nullopt;
    }
    QCoro::Task<void> setSortOrder(QString conversationId, DateTime) override
    {
        sorted.append(conversationId);
        co_return;
    }
    QCoro::Task<std::optional<QString>> getWebContactChannel(QString workspaceId, QString name,
                                                             QString) override
    {
        webContactAsked.append(workspaceId + QLatin1Char('/') + name);
        co_return webContact;
    }
    QCoro::Task<void> handleNotFoundError(QString) override { co_return; }
    QCoro::Task<void> handleForbiddenError(std::optional<QString>, QString, QString) override
    {
        co_return;
    }
    QCoro::Task<Result<std::optional<Channel>>> update(QString, Fields) override
    {
        co_return std::optional<Channel>();
    }

    QHash<QString, Channel> channels;
    QStringList sorted;
    QStringList webContactAsked;
    std::optional<QString> webContact;
};

// The attachment rows in memory; everything the queue does not use answers nothing.
class FakeAttachments final : public AttachmentRepository
{
public:
    QCoro::Task<VoidResult> upsert(AttachmentData, bool) override { co_return std::nullopt; }
    QCoro::Task<VoidResult> bulkUpsert(QList<AttachmentData> rows, bool) override
    {
        if (failBulkUpsert) {
            co_return OndrelError{.message = QStringLiteral("attachment store closed")};
        }
        for (const AttachmentData& row : rows) {
            this->rows.insert(row.attachmentId, row);
        }
        co_return std::nullopt;
    }
    QCoro::Task<Result<std::optional<AttachmentData>>> read(QString) override
    {
        co_return std::optional<AttachmentData>();
    }
    QCoro::Task<Result<QList<AttachmentData>>> readByIds(QStringList ids) override
    {
        QList<AttachmentData> out;
        for (const QString& id : ids) {
            if (rows.contains(id)) {
                out.append(rows.value(id));
            }
        }
        co_return out;
    }
    QCoro::Task<Result<QList<AttachmentData>>> readByMessageId(QString) override
    {
        co_return none();
    }
    QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToUpload() override
    {
        co_return none();
    }
    QCoro::Task<Result<QList<AttachmentData>>> getPendingFilesToDownload() override
    {
        co_return none();
    }
    Stream<RowEvent> watch(QString) override { return {}; }
    Stream<ListEvent> watchByIds(QStringList) override { return {}; }
    Stream<ListEvent> watchPendingFilesToDownload() override { return {}; }
    Stream<ListEvent> watchPendingFilesToUpload() override { return {}; }
    Stream<ListEvent> watchPendingLinksToUpload() override { return {}; }
    QCoro::Task<Result<bool>> rollbackStalledDownloadToCreated(QString) override
    {
        co_return false;
    }
    QCoro::Task<VoidResult> primeMediaSizesByConversationId(QString) override
    {
        co_return std::nullopt;
    }
    QList<AttachmentMediaSize> peekMediaSizes(const QString&) const override { return {}; }
    int getPeekCacheSize() const override { return 0; }
    void clearPeekCache() override {}
    QCoro::Task<Result<QList<AttachmentData>>> readByServerIds(QStringList) override
    {
        co_return none();
    }
    QCoro::Task<Result<QList<AttachmentData>>> readByIdempotencyKeys(QStringList) override
    {
        co_return none();
    }
    Stream<ListEvent> watchByServerIds(QStringList) override { return {}; }
    Stream<MessageRowsEvent> watchMessageAttachmentRows(QString, QStringList) override
    {
        return {};
    }
    QCoro::Task<std::optional<QString>> readPathFromDevice(QString) override { co_return {}; }
    QCoro::Task<VoidResult> remove(QString) override { co_return std::nullopt; }
    QCoro::Task<VoidResult> clearAttachments() override { co_return std::nullopt; }
    QCoro::Task<VoidResult> clearAttachmentsCache() override { co_return std::nullopt; }
    QCoro::Task<qint64> getAttachmentsCacheSize() override { co_return 0; }
    QCoro::Task<Result<qint64>> getLocalAttachmentsSize() override { co_return qint64(0); }
    QCoro::Task<std::optional<QString>> fetchAndGetPreSignedUrl(AttachmentData) override
    {
        co_return {};
    }
    QCoro::Task<bool> fetchPreSignedUrlToDownload(AttachmentData) override { co_return false; }
    QCoro::Task<std::optional<AttachmentSignedUrlInfo>>
    fetchPreSignedUrlToUpload(AttachmentData) override
    {
        co_return {};
    }
    QCoro::Task<Result<AttachmentLinkInfo>> getOpenGraphData(QString,
                                                             std::optional<QString>) override
    {
        co_return failure(OndrelError{});
    }
    QCoro::Task<VoidResult> fetchAndSaveLinksData(QList<Attachment>, AttachmentBelongs) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<VoidResult> fetchAndSaveLinkAttachment(AttachmentData) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> clear() override { co_return; }

    QHash<QString, AttachmentData> rows;
    bool failBulkUpsert = false;

private:
    static QList<AttachmentData> none() { return {}; }
};

class FakeAttachmentSendQueue final : public AttachmentSendQueue
{
public:
    void trackAttachmentsSent(QString messageId) override { tracked.append(messageId); }
    QCoro::Task<void> deleteAttachmentsForMessage(QString messageId) override
    {
        deleted.append(messageId);
        co_return;
    }
    QCoro::Task<void> startUploadAttachmentAfterNewMessage(QString messageId) override
    {
        uploads.append(messageId);
        co_return;
    }
    QStringList tracked;
    QStringList deleted;
    QStringList uploads;
};

class FakeLinks final : public OndrelLinkRepository
{
public:
    QCoro::Task<std::optional<OndrelLinkData>> getOndrelLinkData(QString name) override
    {
        asked.append(name);
        co_return link;
    }
    std::optional<OndrelLinkData> link;
    QStringList asked;
};

class FakeRecorder final : public RecordingManager
{
public:
    bool isRecording() const override { return recording.has_value(); }
    std::optional<PendingMessage> pendingMessage() const override { return recording; }
    std::optional<QString> recordingMessageId() const override
    {
        return recording ? std::optional<QString>(recording->uniqueMessageId) : std::nullopt;
    }
    bool isFinishingOrCanceling() const override { return false; }
    bool isHeldByARecorder(const QString& id) const override
    {
        return recording && recording->uniqueMessageId == id;
    }
    std::optional<PendingMessage> recording;
};

class FakeQueueSocket final : public SendQueueSocket
{
public:
    Stream<SocketStatus> socketStatus() const override { return status.stream(); }
    Stream<std::monostate> serverReadySignals() const override { return ready.stream(); }
    QCoro::Task<EmitMessageResult> pauseStream(QString streamKey, QString serverGuid) override
    {
        emits.append(QStringLiteral("pause ") + streamKey + QLatin1Char(' ') + serverGuid);
        co_return EmitMessageResult::success;
    }
    QCoro::Task<EmitMessageResult> resumeStream(QString streamKey, QString serverGuid) override
    {
        emits.append(QStringLiteral("resume ") + streamKey + QLatin1Char(' ') + serverGuid);
        co_return EmitMessageResult::success;
    }
    void close() override { ++closes; }

    BehaviorSubject<SocketStatus> status{SocketStatus{.isConnected = true}};
    Subject<std::monostate> ready;
    QStringList emits;
    int closes = 0;
};

class FakeDeepLinks final : public DeepLinkService
{
public:
    bool tracksCustomEvents() const override { return tracks; }
    void trackCustomEvent(const QString& name) override { events.append(name); }
    bool tracks = true;
    QStringList events;
};

// The service's start and upload calls: each start answers the next scripted answer, else a
// started message (server id "s-<client id>", stream key "k-<client id>"); a held start waits
// until the test releases it.
class FakeCalls final : public SendQueueCalls
{
public:
    QCoro::Task<StartCallAnswer> start(PendingMessage row, bool streamedTake) override
    {
        starts.append(row.uniqueMessageId + (streamedTake ? QString() : QStringLiteral(" file")));
        if (holdStarts) {
            Completer<void> gate;
            held.append(gate);
            co_await gate.future();
        }
        if (!answers.isEmpty()) {
            co_return answers.takeFirst();
        }
        co_return started(row);
    }
    QCoro::Task<Result<Message>> sendRecordedAudio(PendingMessage row, QByteArray bytes) override
    {
        uploads.append(row.uniqueMessageId + QLatin1Char(' ') + QString::number(bytes.size()));
        if (!uploadAnswers.isEmpty()) {
            co_return uploadAnswers.takeFirst();
        }
        co_return Message{.messageId = QStringLiteral("s-") + row.uniqueMessageId,
                          .status = MessageStatus::active,
                          .clientId = row.uniqueMessageId};
    }
    QCoro::Task<CompletionAnswer> complete(QString messageId, qint64, QByteArray bytes) override
    {
        completions.append(messageId + QLatin1Char(' ') + QString::number(bytes.size()));
        if (!completionAnswers.isEmpty()) {
            co_return completionAnswers.takeFirst();
        }
        co_return CompletionAnswer{
            .message = Message{.messageId = messageId, .status = MessageStatus::active},
            .answered = true,
            .statusCode = 200};
    }

    static StartCallAnswer started(const PendingMessage& row)
    {
        Message message{.messageId = QStringLiteral("s-") + row.uniqueMessageId,
                        .conversationId = row.channelGuid,
                        .status = row.isTextMessage.value_or(false) ? MessageStatus::active
                                                                    : MessageStatus::inprogress,
                        .clientId = row.uniqueMessageId};
        return StartCallAnswer{.outcome = StartMessageOutcome{
                                   .ok = true,
                                   .statusCode = 201,
                                   .message = message,
                                   .streamKey = row.isTextMessage.value_or(false)
                                                    ? std::nullopt
                                                    : std::optional<QString>(QStringLiteral("k-") +
                                                                             row.uniqueMessageId)}};
    }
    static StartCallAnswer refused(int status, std::optional<std::chrono::seconds> retryAfter = {},
                                   QString body = {})
    {
        return StartCallAnswer{
            .outcome = StartMessageOutcome{
                .ok = false, .statusCode = status, .body = body, .retryAfter = retryAfter}};
    }
    void release()
    {
        for (Completer<void>& gate : held) {
            gate.complete();
        }
        held.clear();
    }

    QList<StartCallAnswer> answers;
    QList<Result<Message>> uploadAnswers;
    QList<CompletionAnswer> completionAnswers;
    QStringList starts;
    QStringList uploads;
    QStringList completions;
    bool holdStarts = false;
    QList<Completer<void>> held;
};

class FixedCubits final : public OpenCubitProvider
{
public:
    int openCubitCount() const override { return 3; }
};

// The queue's three stores on files in one folder: the pending rows (removals can fail on
// demand), the packets and the audio bytes.
class QueueStores
{
protected:
    void openStores(const QString& folder, const QString& recordingsFolder, Clock& clock)
    {
        pendingDb = pending_messages_db::open(folder, clock);
        packetsDb = streaming_packets_db::open(folder, clock);
        bytesDb = bytes_packets_db::open(folder, clock);
        pending = std::make_shared<FlakyPendingMessages>(
            std::make_shared<LocalPendingMessageDataSourceImpl>(
                LocalPendingMessageDataSourceImpl::Deps{.database = pendingDb,
                                                        .legacyDatabase = std::nullopt,
                                                        .recordingsFolder = recordingsFolder},
                clock));
        packets = std::make_shared<StreamingPacketStoreImpl>(packetsDb);
        bytes = std::make_shared<LocalBytesPacketsDataSourceImpl>(
            LocalBytesPacketsDataSourceImpl::Deps{.database = bytesDb});
    }

    void closeStores()
    {
        pending.reset();
        packets.reset();
        bytes.reset();
        for (const auto& db : {pendingDb, packetsDb, bytesDb}) {
            if (db) {
                sqlite::testing::run(db->close());
            }
        }
    }

    // One round of each store's worker.
    void settleStores()
    {
        for (const auto& db : {pendingDb, packetsDb, bytesDb}) {
            if (db) {
                sqlite::testing::settle(db, 1);
            }
        }
    }

    std::shared_ptr<sqlite::Database> pendingDb;
    std::shared_ptr<sqlite::Database> packetsDb;
    std::shared_ptr<sqlite::Database> bytesDb;
    std::shared_ptr<FlakyPendingMessages> pending;
    std::shared_ptr<StreamingPacketStoreImpl> packets;
    std::shared_ptr<LocalBytesPacketsDataSourceImpl> bytes;
};

class SendQueueTest : public ::testing::Test, protected QueueStores
{
protected:
    void SetUp() override
    {
        preferences.signIn(me);
        openStores();
        queue = makeQueue();
    }

    void TearDown() override
    {
        socket->answerAll(EmitMessageResult::retry);
        while (FakeUploadChannel::Batch* batch = http->open()) {
            batch->answer.complete(std::nullopt);
        }
        queue.reset();
        quiet();
        closeStores();
    }

    void openStores() { QueueStores::openStores(folder.path(), recordings.path(), clock); }

    MessageSendQueueImpl::Deps deps()
    {
        return {.pendingMessages = pending,
                .packets = packets,
                .bytesPackets = bytes,
                .messages = messages,
                .localRepository = preferences.repository,
                .conversations = conversations,
                .attachments = attachments,
                .attachmentSendQueue = attachmentQueue,
                .ondrelLinks = links,
                .recordingManager = recorder,
                .socket = queueSocket,
                .packetSocket = socket,
                .httpChannel = http,
                .calls = calls,
                .connectivity = connectivity,
                .circuitBreaker = breaker,
                .migrationState = nullptr,
                .analytics = analytics,
                .deepLinks = deepLinks,
                .openCubits = std::make_shared<FixedCubits>(),
                .newClientId = [this] { return QStringLiteral("c%1").arg(++ids); },
                .random = [] { return 0.5; },
                .logger = log,
                .senderLogger = senderLog};
    }

    std::shared_ptr<MessageSendQueueImpl> makeQueue()
    {
        Result<std::shared_ptr<MessageSendQueueImpl>> made =
            MessageSendQueueImpl::create(deps(), clock);
        EXPECT_TRUE(made.has_value());
        return made ? *made : nullptr;
    }

    // A restart: the queue and the stores go, the files stay, everything is made again.
    void restart()
    {
        socket->answerAll(EmitMessageResult::retry);
        queue.reset();
        quiet();
        closeStores();
        openStores();
        queue = makeQueue();
    }

    // Lets the stores' workers, the loop and virtual time at zero run until `done` holds.
    bool until(const std::function<bool()>& done)
    {
        for (int round = 0; round < 300; ++round) {
            if (done()) {
                return true;
            }
            quiet(1);
        }
        return done();
    }
    void quiet(int rounds = 6)
    {
        for (int round = 0; round < rounds; ++round) {
            settleStores();
            testkit::settle(clock);
        }
    }
    // The same for work on the thread pool (the preferences' files), which the stores' workers
    // do not wait for.
    bool untilWritten(const std::function<bool()>& done)
    {
        return until(done) || testkit::waitUntil([&] {
                   testkit::settle(clock);
                   return done();
               });
    }
    // Moves virtual time on in steps of 100 ms, at most `limit`, until `done` holds: for
    // waits whose timers are armed only once the stores' workers have answered.
    bool within(std::chrono::milliseconds limit, const std::function<bool()>& done)
    {
        for (std::chrono::milliseconds waited{0}; waited <= limit;
             waited += std::chrono::milliseconds(100)) {
            if (until(done)) {
                return true;
            }
            advance(std::chrono::milliseconds(100));
        }
        return done();
    }
    void advance(std::chrono::microseconds by)
    {
        clock.advance(by);
        quiet();
    }
    // Runs the task to its end, letting the stores and the loop run (virtual time stays).
    template <typename T> T run(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        runDetached(keep(std::move(task), out), QStringLiteral("test task"));
        EXPECT_TRUE(until([&] { return out->has_value(); }));
        return out->has_value() ? std::move(**out) : T{};
    }
    void run(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        runDetached(keepVoid(std::move(task), done), QStringLiteral("test task"));
        EXPECT_TRUE(until([&] { return *done; }));
    }
    template <typename T>
    static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
    {
        out->emplace(co_await std::move(task));
    }
    static QCoro::Task<void> keepVoid(QCoro::Task<void> task, std::shared_ptr<bool> done)
    {
        co_await std::move(task);
        *done = true;
    }

    std::optional<PendingMessage> row(const QString& id)
    {
        Result<std::optional<PendingMessage>> read = run(pending->read(id));
        return read ? *read : std::nullopt;
    }
    // A voice message in conversation "conv" of workspace "ws".
    QString startVoice(QStringList tagged = {})
    {
        std::optional<QString> id = run(queue->startChannelMessage(
            QStringLiteral("conv"),
            {.taggedUserIds = tagged, .workspaceGuid = QStringLiteral("ws")}));
        EXPECT_TRUE(id.has_value());
        return id.value_or(QString());
    }
    // Marks the row started on the service as the start job does.
    void markStarted(const QString& id)
    {
        auto updated = run(pending->updateFields(id, {.status = MessageStatus::processing,
                                                      .serverGuid = QStringLiteral("s-") + id,
                                                      .streamKey = QStringLiteral("k-") + id}));
        ASSERT_TRUE(updated && updated->has_value());
    }
    SenderMessage senderMessage(const QString& id)
    {
        return SenderMessage{.messageId = id,
                             .serverGuid = QStringLiteral("s-") + id,
                             .streamKey = QStringLiteral("k-") + id,
                             .createdAt = DateTime::now(clock)};
    }
    // A started take of `count` audio packets and its end of stream, handed to the sender as the
    // hand-off does.
    void handOff(const QString& id, int count)
    {
        for (qint64 sequence = 0; sequence < count; ++sequence) {
            ASSERT_TRUE(run(queue->addPacket(audio(id, sequence))));
        }
        run(queue->endStream(id, EndStreamReason::recordingFinished,
                             count > 0 ? std::optional<qint32>(qint32(count - 1)) : std::nullopt));
        markStarted(id);
        queue->sender().messageStarted(senderMessage(id));
    }
    // A text-free voice row delivered through the sender: its end of stream acknowledged.
    void deliver(const QString& id)
    {
        handOff(id, 0);
        ASSERT_TRUE(within(std::chrono::seconds(10),
                           [&] { return queue->sendOutcomes().value().contains(id); }));
    }
    static StreamingPacket audio(const QString& id, qint64 sequence)
    {
        return StreamingPacket{.messageId = id,
                               .sequenceNumber = sequence,
                               .data = QByteArray("OggS") + QByteArray::number(sequence)};
    }
    int events(const QString& name) const
    {
        int count = 0;
        for (const auto& call : analyticsClient->events()) {
            count += call.name == name ? 1 : 0;
        }
        return count;
    }
    std::optional<QString> lastEventProperty(const QString& name, const QString& key) const
    {
        std::optional<QString> value;
        for (const auto& call : analyticsClient->events()) {
            if (call.name == name) {
                value = call.property(key);
            }
        }
        return value;
    }
    qint64 storedPackets(const QString& id)
    {
        auto refs = run(packets->readRefsForMessageIds({id}));
        return refs ? refs->size() : -1;
    }

    const QString me = QStringLiteral("me");
    VirtualClock clock;
    testkit::TempFolder folder;
    testkit::TempFolder recordings;
    testkit::TempFolder prefsFolder;
    sync_testing::Preferences preferences{prefsFolder.path()};
    std::shared_ptr<FakeMessages> messages = std::make_shared<FakeMessages>();
    std::shared_ptr<FakeConversations> conversations = std::make_shared<FakeConversations>();
    std::shared_ptr<FakeAttachments> attachments = std::make_shared<FakeAttachments>();
    std::shared_ptr<FakeAttachmentSendQueue> attachmentQueue =
        std::make_shared<FakeAttachmentSendQueue>();
    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>();
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::shared_ptr<FakeQueueSocket> queueSocket = std::make_shared<FakeQueueSocket>();
    std::shared_ptr<FakePacketSocket> socket = std::make_shared<FakePacketSocket>();
    std::shared_ptr<FakeUploadChannel> http = std::make_shared<FakeUploadChannel>();
    std::shared_ptr<FakeCalls> calls = std::make_shared<FakeCalls>();
    std::shared_ptr<sync_testing::FakeConnectivity> connectivity =
        std::make_shared<sync_testing::FakeConnectivity>();
    std::shared_ptr<NetworkCircuitBreaker> breaker =
        std::make_shared<NetworkCircuitBreaker>(clock, nullptr, nullptr);
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(analyticsClient);
    std::shared_ptr<FakeDeepLinks> deepLinks = std::make_shared<FakeDeepLinks>();
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingLogger> senderLog = std::make_shared<RecordingLogger>();
    int ids = 0;
    std::shared_ptr<MessageSendQueueImpl> queue;
};

} // namespace ondrel::send_queue_testing
