#pragma once

#include "app/core/websocket/packet_ack_timeout.h"
#include "domain/messages/message_event.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/lifetime.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace ondrel {

class OndrelLogger;

// The road of one "message:streamV2" emit: a socket, or a test's stand-in for it.
class StreamPacketChannel
{
public:
    // Gets the acknowledgement's value, or nothing when it will never come.
    using Answer = std::function<void(std::optional<nlohmann::ordered_json> value)>;

    virtual ~StreamPacketChannel() = default;
    // Emits "message:streamV2" with `payload`, asking for an acknowledgement.
    virtual void emitPacket(const nlohmann::ordered_json& payload, Answer answer) = 0;
    virtual bool isConnected() const = 0;
    // Still the provider's socket (not replaced since the packet was handed over).
    virtual bool isCurrent() const = 0;
};

// Streams one packet at a time for many callers at once and answers each with an
// `EmitMessageResult`: the server's acknowledgement read against the message id, `retry` when
// none came within the adaptive time-out (or within 30 s of its last transmission while others
// were answered), or when the socket went. A packet that a later packet overtook is sent once
// more early. Every waiting packet sleeps on one shared wake signal bounded by its own nearest
// deadline; no timer runs per packet while nothing waits.
class StreamPacketSender
{
public:
    using Duration = PacketAckTimeout::Duration;
    // Reads an acknowledgement against the expected one (the server message id).
    using AckReader = std::function<EmitMessageResult(const QString& expected,
                                                      const nlohmann::ordered_json& ack)>;
    static constexpr Duration kMaxWaitAfterTransmission{std::chrono::seconds(30)};

    StreamPacketSender(Clock& clock, AckReader readAck, std::shared_ptr<OndrelLogger> logger);
    ~StreamPacketSender();
    StreamPacketSender(const StreamPacketSender&) = delete;
    StreamPacketSender& operator=(const StreamPacketSender&) = delete;

    QCoro::Task<EmitMessageResult> send(std::shared_ptr<StreamPacketChannel> channel,
                                        QByteArray data, QString serverGuid, qint64 sequence,
                                        QString streamKey);
    // The socket went: every waiting packet answers `retry` now.
    void retryPending();
    // An "exception" event that no stream-control call claimed.
    void handleExceptionEvent(const nlohmann::ordered_json& data);

    std::size_t pendingCount() const { return static_cast<std::size_t>(m_pending.size()); }
    const PacketAckTimeout& ackTimeout() const { return m_timeout; }
    const PacketLossDetector& lossDetector() const { return m_lossDetector; }

    static QString keyOf(const QString& streamKey, qint64 sequence);

private:
    struct PendingPacket
    {
        Duration firstSentAt{0};
        Duration lastSentAt{0};
        int retransmissions = 0;
        int copiesInFlight = 1;
        std::optional<EmitMessageResult> result;
    };
    using PacketPtr = std::shared_ptr<PendingPacket>;

    StreamPacketChannel::Answer answerFor(PacketPtr packet, QString serverGuid);
    void answerCopy(const PacketPtr& packet, const std::function<EmitMessageResult()>& result);
    void recordAnswer(const PendingPacket& packet);
    void settle(const PacketPtr& packet, EmitMessageResult result);
    void wake();
    // Sleeps until the next wake, or at most `limit`.
    QCoro::Task<void> sleep(Duration limit);

    Clock& m_clock;
    AckReader m_readAck;
    std::shared_ptr<OndrelLogger> m_log;
    PacketAckTimeout m_timeout;
    PacketLossDetector m_lossDetector;
    std::vector<Completer<bool>> m_sleepers;
    QHash<QString, PacketPtr> m_pending;
    Lifetime m_lifetime;
};

} // namespace ondrel
