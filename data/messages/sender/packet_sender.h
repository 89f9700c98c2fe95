#pragma once

#include "data/messages/sender/packet_sender_listener.h"
#include "data/messages/sender/sender_message.h"
#include "data/messages/sender/stream_upload_channel.h"
#include "domain/messages/packet_stream_socket.h"
#include "domain/messages/streaming_packet.h"
#include "domain/messages/streaming_packet_store.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/lifetime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ondrel {

class OndrelLogger;

// Delivers the recorded packets of started voice messages: over the socket, at most 50 in flight
// for the message being recorded and 50 shared by the others (2 in all while the socket is slow
// to answer), or in HTTP chunk batches when the socket is down or slow; records acknowledgements
// in the packet store in batches; holds each end of stream until every packet up to the take's
// last sequence is acknowledged (at most 6 minutes for packets that never reached the store),
// then ends or cancels the stream with retries. Everything runs on the event loop; no operation
// fails or blocks, failures are logged and retried on the sender's own schedule.
class PacketSender
{
public:
    using Duration = std::chrono::microseconds;

    static constexpr int kLiveWindow = 50;
    static constexpr int kSharedWindow = 50;
    static constexpr int kDegradedWindow = 2;
    static constexpr int kSlowAnswersForDegraded = 3;
    static constexpr std::size_t kMaxBuffered = 500;
    static constexpr std::size_t kRefillBelow = 250;
    static constexpr int kPageSize = 256;
    static constexpr int kAckBatch = 10;
    static constexpr std::chrono::seconds kAckFlushDelay{1};
    static constexpr std::chrono::milliseconds kMinWake{10};
    static constexpr std::chrono::seconds kSlowAnswer{3};
    static constexpr std::chrono::seconds kNoProgressAfter{30};
    static constexpr std::chrono::seconds kRecheckAfter{3};
    static constexpr std::chrono::minutes kMissingGrace{6};
    static constexpr std::size_t kMaxRememberedMissing = 16;
    static constexpr int kMaxRememberedIds = 64;
    static constexpr int kStatusCheckAfterControlRetries = 4;
    static constexpr std::chrono::seconds kControlTimeout{15};
    static constexpr std::chrono::seconds kReconnectBase{2};
    static constexpr std::chrono::seconds kReconnectMax{10};
    static constexpr qint64 kHttpMaxPacketBytes = 196'608;
    static constexpr qint64 kHttpBatchBytes = 49'152;
    static constexpr qint64 kHttpInitialBatch = 10;
    static constexpr qint64 kHttpMinBatch = 5;
    static constexpr qint64 kHttpMaxBatch = 50;

    struct Deps
    {
        std::shared_ptr<PacketStreamSocket> socket;
        std::shared_ptr<StreamUploadChannel> httpChannel;
        std::shared_ptr<StreamingPacketStore> store;
        std::shared_ptr<PacketSenderListener> listener;
        // True while legacy packets were found but not yet moved into the store; null: never.
        std::function<bool()> legacyPacketsPending;
        // A number in [0, 1) for the reconnect jitter; null: a generator seeded at random.
        std::function<double()> random;
        // Null: "PacketSender" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    PacketSender(Deps deps, Clock& clock);
    ~PacketSender();
    PacketSender(const PacketSender&) = delete;
    PacketSender& operator=(const PacketSender&) = delete;

    // ---- messages and packets
    void messageStarted(SenderMessage message);
    void packetRecorded(StreamingPacket packet);
    void packetStored(StreamingPacket packet);
    // Another instance stored packets of the message.
    void packetsStored(const QString& messageId);
    void forgetWaiting(const QString& messageId);

    bool holds(const QString& id) const { return m_statesById.contains(id); }
    bool wasDropped(const QString& id) const { return m_droppedIds.contains(id); }
    bool isAcknowledged(const QString& id, qint64 sequence) const;
    bool hasDeliveredAudio(const QString& id, bool countFirstPacket) const;
    bool isSending(const QString& messageId) const;
    QStringList messageIds() const;

    // ---- pump and connection
    void setLive(std::optional<QString> messageId);
    std::optional<QString> liveMessageId() const { return m_liveMessageId; }
    void setGated(bool gated);
    bool gated() const { return m_gated; }
    void setOffline(bool offline) { m_offline = offline; }
    bool offline() const { return m_offline; }
    void reconnectNow(bool userAsked = false);
    void connectionReady();
    void connectionLost();
    void serverReady();
    bool isBusy() const;

    // ---- end of stream, cancel and drop
    bool isHoldingEndStream() const;
    void cancel(const QString& messageId);
    // Completes once the message's outstanding acknowledgements are written.
    QCoro::Task<void> drop(QString messageId);
    void dropAll();

    // ---- what tests and the developer screens read
    bool socketReady() const { return m_socketReady; }
    qint64 connectionEpoch() const { return m_connectionEpoch; }
    qint64 slowAcks() const { return m_slowAcks; }
    // HTTP carries packets now: online, and the socket down or slow.
    bool overHttp() const;
    qint64 httpBatchSize() const { return m_httpBatchSize; }
    qint64 httpFailures() const { return m_httpFailures; }
    std::optional<SysTime> httpRetryAt() const { return m_httpRetryAt; }
    Duration reconnectDelay() const { return m_reconnectDelay; }
    bool reconnectPending() const { return m_reconnectPending; }
    // Packets of the message in flight (on either road), and buffered.
    int inFlightCount(const QString& messageId) const;
    int bufferedCount(const QString& messageId) const;
    std::optional<SysTime> dueAt(const QString& messageId, qint64 sequence) const;

    // 3 s doubling per attempt, at most 30 s.
    static Duration retryDelay(qint64 attempt);

private:
    struct MessageState;
    using StatePtr = std::shared_ptr<MessageState>;

    StatePtr stateOf(const QString& clientId) const;
    bool take(const StatePtr& state, const StreamingPacket& packet, bool handedOver = false);
    void loadPage(const StatePtr& state);
    QCoro::Task<void> loadPages(StatePtr state);
    static void rememberIn(QStringList& ids, const QString& id);

    void pump();
    void pumpOnce();
    void pumpSocket(const StatePtr& live, const std::vector<StatePtr>& others, SysTime now,
                    bool degraded);
    int fill(const StatePtr& state, int budget, SysTime now, bool degraded);
    void sendPacket(const StatePtr& state, const StreamingPacket& packet);
    QCoro::Task<void> sendAndAnswer(StatePtr state, StreamingPacket packet, qint64 epoch,
                                    SysTime sentAt);
    void answered(const StatePtr& state, qint64 sequence, EmitMessageResult result, SysTime sentAt,
                  qint64 epoch, bool httpAnswered, bool overHttp, bool pump);
    void backOff(const StatePtr& state, qint64 sequence, bool reportNoProgress = true);
    void makeEverythingDue();
    Completer<void> flushAcks(const StatePtr& state);
    void armFlush(const StatePtr& state);
    QCoro::Task<void> flushStep(StatePtr state, Completer<void> previous, Completer<void> done,
                                QList<StreamingPacketRef> refs, QList<qint64> taken,
                                std::set<qint64> takenLate);
    void armWake(std::optional<SysTime> from = std::nullopt);
    void resume();
    void reportActivity();
    void ensureConnected();
    void connect();
    QCoro::Task<void> connectTask(qint64 losses);
    void armReconnect();

    void pumpHttp(const StatePtr& live, const std::vector<StatePtr>& others, SysTime now,
                  bool degraded);
    std::vector<StreamingPacket> httpBatchOf(const StatePtr& state, SysTime now, bool degraded);
    void upload(const StatePtr& state, std::vector<StreamingPacket> batch);
    QCoro::Task<void> uploadTask(StatePtr state, std::vector<StreamingPacket> batch,
                                 CancelToken abort, std::chrono::milliseconds timeout,
                                 SysTime startedAt);
    void uploaded(const StatePtr& state, const std::vector<StreamingPacket>& batch,
                  const std::optional<ChunkAnswers>& answers, bool aborted, SysTime startedAt);

    void maybeFinish(const StatePtr& state);
    QCoro::Task<void> finishCheck(StatePtr state);
    QCoro::Task<Result<std::set<qint64>>> missingThrough(StatePtr state, qint64 lastSequence);
    void endCheck(const StatePtr& state);
    void scheduleControlRetry(const StatePtr& state);
    bool controlOverHttp(const StatePtr& state) const;
    void sendCancel(const StatePtr& state);
    QCoro::Task<void> cancelTask(StatePtr state);
    QCoro::Task<void> dropTask(StatePtr state, Completer<void> flushed);

    SysTime now() const { return m_clock.now(); }
    bool legacyPending() const;

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    std::function<double()> m_random;
    // In the order the messages were started.
    std::vector<StatePtr> m_states;
    QHash<QString, StatePtr> m_statesById;
    QHash<QString, std::map<qint64, StreamingPacket>> m_waiting;
    QStringList m_droppedIds;
    QStringList m_cancelledBeforeStart;
    std::optional<QString> m_liveMessageId;
    bool m_socketReady = false;
    qint64 m_connectionEpoch = 0;
    bool m_gated = false;
    Timer m_wakeTimer;
    Timer m_reconnectTimer;
    bool m_reconnectPending = false;
    Duration m_reconnectDelay = kReconnectBase;
    bool m_connecting = false;
    bool m_reconnectAgain = false;
    qint64 m_connectionLosses = 0;
    bool m_offline = false;
    qint64 m_slowAcks = 0;
    bool m_uploading = false;
    std::optional<CancelToken> m_uploadAbort;
    qint64 m_httpBatchSize = kHttpInitialBatch;
    qint64 m_httpFailures = 0;
    std::optional<SysTime> m_httpRetryAt;
    bool m_lastBatchWasLive = false;
    bool m_active = false;
    bool m_pumping = false;
    bool m_pumpAgain = false;
    Lifetime m_lifetime;
};

} // namespace ondrel
