#pragma once

#include "data/messages/send_queue/client_message_ids.h"
#include "data/messages/send_queue/send_queue_analytics.h"
#include "data/messages/send_queue/send_queue_calls.h"
#include "data/messages/send_queue/send_queue_job.h"
#include "data/messages/send_queue/send_queue_messages.h"
#include "data/messages/send_queue/send_queue_types.h"
#include "data/messages/sender/packet_sender.h"
#include "domain/attachments/attachment_data_group.h"
#include "domain/conversations/channel.h"
#include "domain/messages/local_pending_message_data_source.h"
#include "domain/messages/message_send_queue.h"
#include "domain/messages/send_queue_snapshot.h"
#include "domain/messages/socket_status.h"
#include "domain/messages/streaming_packet.h"
#include "domain/session/internet_status.h"
#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ondrel {

class AttachmentRepository;
class AttachmentSendQueue;
class BytesPacketsDataSource;

class DeepLinkService;
class InternetConnectivityProvider;
class LocalRepository;
class MessageConversationServices;
class NetworkCircuitBreaker;
class OndrelLinkRepository;
class OndrelLogger;
class OpenCubitProvider;
class RecordingManager;
class SendQueueSocket;
class StreamingPacketStore;
class StreamUploadChannel;

// The one persisted queue of outgoing messages. Every message the user sends becomes a stored
// pending row keyed by its client id (a version-1 UUID); the queue drives the row from its
// creation through the start on the service, the hand-off of a streamed take to the packet
// sender, completion and retries, to its one removal, which publishes how the message ended.
// Rows and packets are stored, so the work survives a restart; everything this object holds in
// memory starts empty with the process.
//
// Rows keep the account that made them: a row of another account than the signed-in one is
// listed and reported, but held (`isHeldForAnotherAccount`): nothing of it goes out under the
// signed-in credential.
//
// Event loop only; made with `create`, lives as long as the application.
class MessageSendQueueImpl final : public MessageSendQueue,
                                   public std::enable_shared_from_this<MessageSendQueueImpl>
{
public:
    static constexpr std::chrono::seconds kSweepAfterPacketsEvery{10};
    static constexpr std::chrono::seconds kStatusCheckEvery{60};
    static constexpr int kCompletionRetries = 5;
    static constexpr int kStartAttempts = 3;
    static constexpr std::chrono::seconds kCancelledStartTimeout{15};
    static constexpr std::chrono::seconds kSocketReadyGrace{5};
    static constexpr std::chrono::minutes kBypassAfter{5};
    static constexpr std::chrono::hours kAbandonedTakeAge{1};
    static constexpr std::chrono::hours kRetireAge{24};
    // The longest a single timer is armed for; a later retry time is reached by re-arming.
    static constexpr std::chrono::hours kLongestTimer{24};

    struct Deps
    {
        std::shared_ptr<LocalPendingMessageDataSource> pendingMessages;
        std::shared_ptr<StreamingPacketStore> packets;
        std::shared_ptr<BytesPacketsDataSource> bytesPackets;
        std::shared_ptr<SendQueueMessages> messages;
        // The profile, the credential and the milestone preferences.
        std::shared_ptr<LocalRepository> localRepository;
        std::shared_ptr<MessageConversationServices> conversations;
        std::shared_ptr<AttachmentRepository> attachments;
        std::shared_ptr<AttachmentSendQueue> attachmentSendQueue;
        // Null: support messages answer none.
        std::shared_ptr<OndrelLinkRepository> ondrelLinks;
        // Null: no take is ever being recorded.
        std::shared_ptr<RecordingManager> recordingManager;
        std::shared_ptr<SendQueueSocket> socket;
        // The packet road of the same socket, handed to the packet sender.
        std::shared_ptr<PacketStreamSocket> packetSocket;
        // The HTTP road of the packet sender (`HttpStreamUploadChannel` over the facade).
        std::shared_ptr<StreamUploadChannel> httpChannel;
        // The start requests and the file uploads; null: nothing is started or uploaded.
        std::shared_ptr<SendQueueCalls> calls;
        // The device's link; null: the internet counts as up once processing starts.
        std::shared_ptr<InternetConnectivityProvider> connectivity;
        // The application's breaker; null: construction fails with its not-initialised text.
        std::shared_ptr<NetworkCircuitBreaker> circuitBreaker;
        // Null: legacy packets are never waited for.
        std::shared_ptr<StreamingPacketMigrationState> migrationState;
        // Null: no product events.
        std::shared_ptr<Analytics> analytics;
        // Null: no milestone events (the preferences still move on).
        std::shared_ptr<DeepLinkService> deepLinks;
        // Null: the live-controller counter of `OndrelCubitBase`.
        std::shared_ptr<OpenCubitProvider> openCubits;
        // Null: version-1 UUIDs from `ClientMessageIds` on the queue's clock.
        std::function<QString()> newClientId;
        // A number in [0, 1) for the jitter of back-offs; null: a generator seeded at random.
        std::function<double()> random;
        // Null: the named logger "MessageSendQueue".
        std::shared_ptr<OndrelLogger> logger;
        // The packet sender's logger; null: its own named logger.
        std::shared_ptr<OndrelLogger> senderLogger;
    };

    // The queue with its subscriptions live, or the breaker's not-initialised failure.
    static Result<std::shared_ptr<MessageSendQueueImpl>> create(Deps deps, Clock& clock);
    ~MessageSendQueueImpl() override;

    // ---- starting messages
    struct ChannelMessageOptions
    {
        QList<AttachmentDataGroup> attachments = {};
        std::optional<Channel> channel = {};
        bool isTextMessage = false;
        std::optional<QString> replyToMessageGuid = {};
        QStringList taggedUserIds = {};
        std::optional<QString> transcript = {};
        std::optional<MessageData> utmData = {};
        std::optional<QString> workspaceGuid = {};
    };
    // The client id of the stored row; none when no row was stored (another conversation message
    // is being created, the conversation is unknown, or the store refused the row). Once the row
    // is stored the id is answered even when a later step failed: the row is sent like any other,
    // so a caller that retried would send the message twice.
    QCoro::Task<std::optional<QString>> startChannelMessage(QString conversationId,
                                                            ChannelMessageOptions options);
    QCoro::Task<std::optional<QString>>
    sendTextMessage(QString conversationId, std::optional<QString> replyToMessageGuid, QString text,
                    QList<AttachmentDataGroup> attachments = {}, QStringList taggedUserIds = {});
    QCoro::Task<std::optional<QString>> startSupportMessage(std::optional<MessageData> utmData);
    // These four answer the client id, or the store's failure.
    QCoro::Task<Result<QString>> startWelcomeMessage(QString workspaceId);
    QCoro::Task<Result<QString>> startPrerecordedMessage();
    QCoro::Task<Result<QString>> startVoiceMemoMessage(std::optional<QString> folderId,
                                                       std::optional<QString> workspaceId);
    QCoro::Task<Result<QString>> startLabeledMessage(std::optional<QString> label,
                                                     std::optional<QString> workspaceId);

    // ---- takes
    // The row after the packet was counted, or none when the packet was dropped.
    QCoro::Task<std::optional<PendingMessage>>
    addPacket(StreamingPacket packet, std::optional<qint64> durationMs = std::nullopt);
    QCoro::Task<void> endStream(QString messageId, EndStreamReason reason,
                                std::optional<qint32> lastSequence = std::nullopt,
                                std::optional<StuckMessageDiagnosis> stuckDiagnosis = std::nullopt);
    // None on success; the catch-all error when the message had no local copy (the row is still
    // cleaned up, and the attachments deleted).
    QCoro::Task<VoidResult> deleteMessage(QString messageId, DeleteReason reason,
                                          bool offlineOnly = false);
    QCoro::Task<void> pauseStream(PendingMessage message);
    QCoro::Task<void> resumeStream(PendingMessage message);

    // ---- file takes
    // A take recorded to a file is finished: its file and duration are recorded and it is sent
    // (completed, or made in one request), with retries; the sent message, or none.
    QCoro::Task<std::optional<Message>> send(QString messageId, QString filePath,
                                             qint64 durationMs);

    // ---- processing
    QCoro::Task<void> startProcessing(SendQueueStartReason reason) override;
    bool isProcessing() const { return m_processing != nullptr; }
    bool internetUp() const { return m_internetUp; }
    bool socketReady() const { return m_socketReady; }
    // The time the one retry timer is armed for.
    std::optional<SysTime> retryPassAt() const { return m_retryPassAt; }
    // The start time-out of text or voice rows now.
    std::chrono::milliseconds startTimeout(bool text) const;

    // ---- the queue as a whole
    // Reconnects the packet sender now and runs a pass; answers when the pass is done.
    QCoro::Task<void> retry();
    QCoro::Task<void> cleanupDeletedMessages();
    QCoro::Task<qint64> getPendingMessagesSize();
    QCoro::Task<void> clearMessages();
    QCoro::Task<void> flushLocalStores();
    // The packet sender forgets everything; stored rows and packets stay.
    void forgetUnsentWork();
    QCoro::Task<AttachmentMessageAddress> serverMessageForAttachments(QString messageId);
    QCoro::Task<std::optional<PendingMessage>> getByUniqueMessageId(QString messageId);
    QCoro::Task<bool> hasPendingMessage(QString messageId);
    bool isPacketDelivered(const StreamingPacket& packet) const;
    QCoro::Task<void> trackRecordingCompleted(QString messageId, QString conversationId,
                                              QString clientDurationMs, QString recordingTimeMs,
                                              QString shareLink, QString source);

    // ---- ownership
    // The row was made by another account than the signed-in one (or nobody is signed in): it
    // is listed, but nothing of it is sent, started, paused or resumed.
    bool isHeldForAnotherAccount(const PendingMessage& row) const;

    // ---- published state
    Stream<SendQueueSnapshot> watchQueue();
    Stream<QList<InProgressMessage>> watch();
    // The row whose local message has this id and is sending, else none.
    Stream<std::optional<PendingMessage>> streamByUniqueMessageId(QString messageId);
    Stream<QHash<QString, QString>> idSwapMap() override { return m_idSwaps.stream(); }
    const BehaviorSubject<QHash<QString, QString>>& idSwaps() const { return m_idSwaps; }
    const BehaviorSubject<QHash<QString, MessageSendOutcome>>& sendOutcomes() const
    {
        return m_sendOutcomes;
    }
    const BehaviorSubject<bool>& isSendMessagesLoopRunning() const { return m_loopRunning; }
    const BehaviorSubject<std::optional<SendingStage>>& sendingStage() const
    {
        return m_sendingStage;
    }
    const BehaviorSubject<std::optional<qint64>>& currentTimeout() const
    {
        return m_currentTimeout;
    }
    const BehaviorSubject<std::optional<qint64>>& lastPacketAcknowledgedAt() const
    {
        return m_lastPacketAcknowledgedAt;
    }
    const BehaviorSubject<DateTime>& lastHandOffAt() const { return m_lastHandOffAt; }

    // ---- what the jobs and tests read
    // Why sending is held, if it is.
    std::optional<SendGate> blockedBy() const;
    // Computes the packet sender's gate, hands it on and answers whether sending is gated.
    bool updateSenderGate();
    // Whether a pass for this reason also runs the housekeeping job.
    bool sweepsOn(SendQueueStartReason reason) const;
    // One send pass: completes when the kicked jobs are done.
    QCoro::Task<void> sendMessages(SendQueueStartReason reason);
    void scheduleSendMessages(SendQueueStartReason reason, const QString& detail);
    // The packet sender, made on first use.
    PacketSender& sender();
    const SendingProgress& progress() const { return m_progress; }
    SendQueueStartReason lastSweepReason() const { return m_lastSweepReason; }
    int deletesInProgress() const { return m_deletesInProgress; }
    bool passAfterDeletes() const { return m_passAfterDeletes; }
    // A started row: a server id and a stream key, and not queued.
    static bool isStartedOnService(const PendingMessage& row);
    // A file take that is neither started nor text and carries nothing a start must say: made
    // in one request by the upload job, never started.
    static bool isSingleRequestAudioSend(const PendingMessage& row);
    // A row owes the service a cancel.
    bool owesServerCancel(const PendingMessage& row) const;

private:
    struct Passkey
    {
    };
    struct WatchState;
    struct Processing;
    struct StartPass;
    struct RowStart;
    class SenderListener;

public:
    MessageSendQueueImpl(Passkey, Deps deps, Clock& clock);

private:
    void subscribe();
    static std::shared_ptr<PacketSenderListener>
    makeListener(std::weak_ptr<MessageSendQueueImpl> queue);
    std::shared_ptr<OndrelLogger> log() const { return m_log; }
    std::shared_ptr<SendQueueJob> job(std::shared_ptr<SendQueueJob>& slot, const QString& role,
                                      SendQueueJob::Body body);
    enum class Job { start, handoff, upload, housekeeping };
    // The body of a job, run on the queue while it lives.
    SendQueueJob::Body jobBody(Job which);
    static QCoro::Task<VoidResult> runJob(std::weak_ptr<MessageSendQueueImpl> weak, Job which);
    std::optional<QString> myProfileId() const;
    QString openCubits() const;
    AsyncMutex& lockOf(const QString& messageId);

    // ---- row helpers
    QCoro::Task<std::optional<PendingMessage>> updatePendingMessage(QString messageId,
                                                                    PendingMessageChanges changes);
    static QStringList packetMessageIds(const PendingMessage& row);
    QCoro::Task<void> removePackets(PendingMessage row);
    void deleteLocalAudioFile(const PendingMessage& row);

    // ---- entry points
    QCoro::Task<std::optional<QString>> startChannelMessageCore(QString conversationId,
                                                                ChannelMessageOptions options);
    PendingMessage newRow(PendingMessageType type, QString workspaceGuid) const;
    QCoro::Task<VoidResult> save(PendingMessage row);
    QCoro::Task<VoidResult> addPendingMessage(PendingMessage row);
    QCoro::Task<void> createMessage(PendingMessage row);
    QCoro::Task<Result<QString>> storeNewRow(PendingMessage row);
    QCoro::Task<void> attachToMessage(QString messageId, QList<AttachmentDataGroup> attachments);
    QCoro::Task<VoidResult> deleteMessageCore(QString messageId, DeleteReason reason,
                                              bool offlineOnly);
    QCoro::Task<std::optional<PendingMessage>> markDeleted(QString messageId);
    QCoro::Task<void> queueCancelAfterStart(PendingMessage row, DeleteReason reason);
    void trackCancelQueued(const PendingMessage& row, DeleteReason reason);
    QCoro::Task<void> controlStream(PendingMessage message, bool pause);
    AnalyticsData addedData(const PendingMessage& row) const;

    // ---- watches
    QCoro::Task<QMap<QString, qint64>> readPacketCountsByMessage();
    static QCoro::Task<void> seedWatch(std::shared_ptr<MessageSendQueueImpl> self,
                                       std::shared_ptr<WatchState> state);
    static void subscribeWatch(const std::shared_ptr<MessageSendQueueImpl>& self,
                               const std::shared_ptr<WatchState>& state);
    static QCoro::Task<void> takeRowList(std::shared_ptr<MessageSendQueueImpl> self,
                                         std::shared_ptr<WatchState> state,
                                         QList<PendingMessage> rows, qint64 generation);
    void reportOwnership(const PendingMessage& row);
    void publishActivity();
    void setLoopRunning(bool running);
    void setSendingStage(std::optional<SendingStage> stage);

    static DateTime dateOf(SysTime at);

    // ---- processing and reactions
    void onSocketStatusChanged(const SocketStatus& status);
    void onSocketReady();
    void onCircuitBreakerStatusChanged(bool open);
    void onCredentialChanged(bool has);
    void onInternetStatus(InternetStatus status);
    QCoro::Task<void> passThenRetryFailed(SendQueueStartReason reason);
    QCoro::Task<void> clearBackoffAndSweep();

    // ---- retry passes and the failed-message sweep
    void scheduleRetryPass(SysTime at);
    void armRetryTimer();
    QCoro::Task<void> retryAction();
    QCoro::Task<void> retryDueFailedUploads();
    QCoro::Task<void> tryToSendFailedMessage();
    QCoro::Task<void> sendFailedMessages();
    QCoro::Task<bool> canCompleteBySending(PendingMessage row);
    QCoro::Task<void> rearmRetryPassFor(QString messageId);
    std::chrono::microseconds jittered(std::chrono::microseconds d) const;

    // ---- start job
    QCoro::Task<VoidResult> runStarts();
    QCoro::Task<bool> sendPendingMessages(SendingProgress& progress);
    QCoro::Task<QList<PendingMessage>> queuedInSendOrder();
    QCoro::Task<bool> startRow(PendingMessage row, StartPass& pass, SendingProgress& progress);
    QCoro::Task<void> recordStartAttempt(QString messageId, std::optional<StartAttemptState> state,
                                         std::optional<qint64> statusCode);
    void setStartTimeout(const PendingMessage& row, std::chrono::milliseconds measured);
    void increaseStartTimeout(const PendingMessage& row, int attempt);
    std::chrono::microseconds startRetryBackoff(const PendingMessage& row,
                                                const StartMessageOutcome& outcome) const;
    std::chrono::microseconds serverErrorBackoff(const PendingMessage& row) const;
    QCoro::Task<void> saveSendAttemptAndWait(PendingMessage row);
    bool canBypassSendOrder(const PendingMessage& row) const;
    void blockLane(const PendingMessage& row, StartPass& pass, bool cancelledOrDeleted);
    QCoro::Task<void> ensureCancelPacketQueued(PendingMessage row);
    QCoro::Task<void> dropCancelledMessage(PendingMessage row, int statusCode);
    QCoro::Task<void> cancelConfirmedStart(PendingMessage row, Message server,
                                           std::optional<QString> streamKey);
    QCoro::Task<void> deleteConfirmedStart(PendingMessage row, Message server);
    QCoro::Task<bool> escalateIfConversationGone(QString conversationId, int statusCode);
    QCoro::Task<void> discardUndeliverableMessage(PendingMessage row, QString caller,
                                                  int statusCode, bool mayRemoveConversation);
    QCoro::Task<void> retryVoiceMemoAtWorkspaceRoot(PendingMessage row, bool increaseSendAttempts,
                                                    std::optional<MessageStatus> status);
    QCoro::Task<void> scheduleRetryPassForBackedOffMessages(SysTime passStart);

    // ---- stream hand-off job
    QCoro::Task<VoidResult> runHandoff();
    QCoro::Task<void> processPackets(SendingProgress& progress);

    // ---- upload job and completion
    struct AudioFile;
    static QCoro::Task<AudioFile> readAudioFile(QString path);
    QCoro::Task<void> keepUnreadable(PendingMessage row, QString problem);
    bool uploadsHeld() const;
    bool retriesBadRequestUpload(const QString& messageId, int status);
    QCoro::Task<VoidResult> runUploads();
    QCoro::Task<void> uploadPendingAudioFiles();
    QCoro::Task<std::optional<Message>> completeOne(QString messageId);
    QCoro::Task<std::optional<Message>> sendSingleRequestAudioMessage(QString messageId);
    QCoro::Task<void> handleSingleRequestSendFailure(PendingMessage row, OndrelError error);
    QCoro::Task<std::optional<Message>> finish(QString messageId);
    QCoro::Task<std::optional<Message>> finishInternal(QString messageId);
    std::optional<SysTime> uploadRetryAt(std::optional<std::chrono::seconds> retryAfter,
                                         std::optional<int> statusCode) const;
    struct Settled
    {
        std::optional<Message> delivered;
        bool isUnanswered = false;
    };
    QCoro::Task<Settled> settleIfDeliveredOnServer(PendingMessage row);
    void trackMessageSendingFailed(const QString& messageId, MessageSendFailureReason reason);
    void recordIdSwap(const QString& messageId, const QString& serverId);
    QCoro::Task<void> remapAttachmentsToServerMessage(QString messageId, QString serverId);
    QCoro::Task<std::optional<Message>> completeWithRetry(QString messageId);

    // ---- housekeeping job
    QCoro::Task<VoidResult> runHousekeeping();
    QCoro::Task<void> checkForStuckMessages(SendingProgress progress, qint64 rowCount,
                                            qint64 packetCount);
    QCoro::Task<void> cleanupAbandonedTakes();
    QCoro::Task<bool> retireUnrecoverableRow(PendingMessage row, bool removeMessage, QString reason,
                                             bool serverMessageGone);
    QCoro::Task<bool> hasNothingLeftToSend(PendingMessage row);
    QCoro::Task<std::optional<StuckMessageDiagnosis>> diagnoseStuckMessage(Message server,
                                                                           PendingMessage row);
    bool isRecorderHeld(const QString& messageId) const;
    bool holdsAudio(const PendingMessage& row) const;
    static bool serverHoldsAudio(const Message& message);
    QCoro::Task<std::optional<bool>> askServerHoldsAudio(PendingMessage row);
    bool recorderBusy() const;
    bool legacyMigrationPending() const;

    // ---- sender callbacks and outcomes
    // The one removal path: none, or the failure that stopped it.
    QCoro::Task<VoidResult> deletePendingMessage(PendingMessage row, DeleteReason reason,
                                                 std::optional<MessageSendOutcome> outcome = {});
    QCoro::Task<VoidResult> completePendingMessage(PendingMessage row, DeleteReason reason,
                                                   std::optional<MessageSendOutcome> outcome);
    void publishSendOutcome(const PendingMessage& row, MessageSendOutcome outcome);
    static bool isFinishedOnServer(MessageStatus status, bool processingIsDelivered = false);
    void retryCompletion(int attempt, std::function<void(int)> again);
    QCoro::Task<void> trackFirstMessages(PendingMessage row);
    QCoro::Task<void> trackConversationMessageSent();
    QCoro::Task<void> onDelivered(QString messageId, int attempt);
    QCoro::Task<void> onCancelled(QString messageId, bool wasNotFound, int attempt);
    void onCancelSent(const QString& messageId, const QString& serverGuid);
    QCoro::Task<VoidResult> onPacketsAcknowledged(QString messageId, int count);
    QCoro::Task<void> onNoProgress(QString messageId);
    QCoro::Task<void> onNeedsStatusCheck(QString messageId);
    QCoro::Task<void> onEndStreamAnswered(QString messageId, bool success);
    QCoro::Task<void> onEndStreamWithoutPackets(QString messageId, std::chrono::microseconds held,
                                                int missing);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    SendQueueAnalytics m_analytics;
    std::function<QString()> m_newClientId;
    std::unique_ptr<ClientMessageIds> m_clientIds;
    std::function<double()> m_random;

    std::shared_ptr<SendQueueJob> m_starter;
    std::shared_ptr<SendQueueJob> m_handoff;
    std::shared_ptr<SendQueueJob> m_uploads;
    std::shared_ptr<SendQueueJob> m_housekeeping;
    bool m_breakerTrippedMidPass = false;
    SendQueueStartReason m_lastSweepReason = SendQueueStartReason::retry;
    std::optional<SysTime> m_lastSweepAt;
    SendingProgress m_progress;
    QSet<QString> m_bypassReported;
    std::shared_ptr<PacketSenderListener> m_listener;
    std::unique_ptr<PacketSender> m_sender;
    Subscription m_socketStatusSubscription;
    Subscription m_socketReadySubscription;
    Subscription m_breakerSubscription;
    Subscription m_credentialSubscription;
    Subject<PendingMessage> m_newMessages;
    Subject<StreamingPacket> m_storedPackets;
    BehaviorSubject<DateTime> m_lastHandOffAt;
    BehaviorSubject<std::optional<qint64>> m_lastPacketAcknowledgedAt{std::nullopt};
    BehaviorSubject<QHash<QString, QString>> m_idSwaps{QHash<QString, QString>()};
    BehaviorSubject<QHash<QString, MessageSendOutcome>> m_sendOutcomes{
        QHash<QString, MessageSendOutcome>()};
    BehaviorSubject<bool> m_loopRunning{false};
    BehaviorSubject<std::optional<qint64>> m_currentTimeout{std::nullopt};
    BehaviorSubject<std::optional<SendingStage>> m_sendingStage{std::nullopt};
    bool m_creatingChannelMessage = false;
    QHash<QString, bool> m_pendingStarts;
    QSet<QString> m_startsInFlight;
    QSet<QString> m_retiredReported;
    QSet<QString> m_completing;
    QSet<QString> m_uploading;
    QSet<QString> m_notFoundReported;
    QHash<QString, int> m_badRequestRetries;
    bool m_internetUp = false;
    bool m_socketReady = false;
    QSet<QString> m_packetsBeingStored;
    int m_deletesInProgress = 0;
    bool m_passAfterDeletes = false;
    QSet<QString> m_deleting;
    bool m_breakerWasOpen = false;
    bool m_hadCredential = false;
    QHash<QString, SysTime> m_statusCheckedAt;
    QHash<QString, std::shared_ptr<AsyncMutex>> m_locks;
    // Rows of another account already reported.
    QSet<QString> m_ownershipReported;
    // The completion retries waiting for their time.
    std::vector<Timer> m_retryTimers;
    std::unique_ptr<Processing> m_processing;
    std::optional<SysTime> m_socketReadyGraceUntil;
    // The one retry timer and the time it is armed for.
    Timer m_retryTimer;
    std::optional<SysTime> m_retryPassAt;
    // The start time-out of voice and of text rows.
    std::chrono::milliseconds m_voiceTimeout{3'000};
    std::chrono::milliseconds m_textTimeout{6'000};
};

} // namespace ondrel
