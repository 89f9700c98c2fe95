#include "app/core/websocket/stream_packet_sender.h"

#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

qint64 inMilliseconds(PacketAckTimeout::Duration value)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(value).count();
}

// A wait rounded up to whole milliseconds, so a sleeper never wakes just before its deadline.
std::chrono::milliseconds roundedUp(PacketAckTimeout::Duration value)
{
    return std::chrono::ceil<std::chrono::milliseconds>(value);
}

} // namespace

StreamPacketSender::StreamPacketSender(Clock& clock, AckReader readAck,
                                       std::shared_ptr<OndrelLogger> logger)
    : m_clock(clock), m_readAck(std::move(readAck)), m_log(std::move(logger)),
      m_timeout([&clock, start = clock.elapsed()] { return clock.elapsed() - start; }),
      m_lossDetector(m_timeout)
{
    if (!m_log) {
        m_log = LoggerFactory::getLogger(QStringLiteral("WebSocketProvider"));
    }
}

StreamPacketSender::~StreamPacketSender()
{
    m_lifetime.end();
    // Sleeping sends resume later, see their sender gone and answer `retry`.
    for (Completer<bool>& sleeper : std::exchange(m_sleepers, {})) {
        sleeper.complete(true);
    }
}

QString StreamPacketSender::keyOf(const QString& streamKey, qint64 sequence)
{
    return streamKey + QLatin1Char('#') + QString::number(sequence);
}

QCoro::Task<EmitMessageResult>
StreamPacketSender::send(std::shared_ptr<StreamPacketChannel> channel, QByteArray data,
                         QString serverGuid, qint64 sequence, QString streamKey)
{
    const LifeToken alive = m_lifetime.token();
    const QString key = keyOf(streamKey, sequence);
    const Duration wait = m_timeout.currentTimeout();
    auto packet = std::make_shared<PendingPacket>();
    packet->firstSentAt = packet->lastSentAt = m_timeout.now();
    if (const PacketPtr replaced = m_pending.value(key)) {
        // The same packet handed over again: the earlier call would otherwise wait out its
        // deadline unreachable by disconnects and refusals.
        settle(replaced, EmitMessageResult::retry);
    }
    m_pending.insert(key, packet);

    Json payload = Json::object();
    payload["streamKey"] = streamKey.toStdString();
    payload["data"] = data.toBase64().toStdString();
    payload["sequenceNumber"] = sequence;
    channel->emitPacket(payload, answerFor(packet, serverGuid));

    Duration ackRemaining{0};
    while (!packet->result) {
        const Duration now = m_timeout.now();
        const Duration reference =
            std::max(packet->firstSentAt, m_timeout.lastAnswerAt().value_or(packet->firstSentAt));
        ackRemaining = reference + wait - now;
        const Duration capRemaining = packet->lastSentAt + kMaxWaitAfterTransmission - now;
        const Duration remaining = std::min(ackRemaining, capRemaining);
        if (remaining <= Duration{0}) {
            break;
        }
        std::optional<Duration> lostAt;
        if (packet->retransmissions == 0 && channel->isConnected() && channel->isCurrent()) {
            lostAt = m_lossDetector.lostAt(packet->lastSentAt);
        }
        if (lostAt && *lostAt - now <= Duration{0}) {
            ++packet->retransmissions;
            ++packet->copiesInFlight;
            packet->lastSentAt = now;
            m_log->d(QStringLiteral("fast retransmit of packet for %1 with sqn: %2: a later "
                                    "packet was answered first")
                         .arg(serverGuid)
                         .arg(sequence));
            channel->emitPacket(payload, answerFor(packet, serverGuid));
            continue;
        }
        Duration sleepFor = remaining;
        if (lostAt && *lostAt - now < sleepFor) {
            sleepFor = *lostAt - now;
        }
        co_await sleep(sleepFor);
        if (!alive) {
            co_return EmitMessageResult::retry;
        }
    }

    if (m_pending.value(key) == packet) {
        m_pending.remove(key);
    }
    if (packet->result) {
        co_return *packet->result;
    }
    packet->result = EmitMessageResult::retry;
    if (ackRemaining > Duration{0}) {
        m_log->d(QStringLiteral("packet for %1 with sqn: %2 went unanswered for the longest ack "
                                "wait while others were answered")
                     .arg(serverGuid)
                     .arg(sequence));
    } else {
        m_timeout.recordTimeout(wait, packet->firstSentAt);
        m_log->d(QStringLiteral("packet for %1 with sqn: %2 got no answer within %3ms; packet "
                                "ack timeout is now %4ms")
                     .arg(serverGuid)
                     .arg(sequence)
                     .arg(inMilliseconds(wait))
                     .arg(inMilliseconds(m_timeout.currentTimeout())));
    }
    co_return EmitMessageResult::retry;
}

StreamPacketChannel::Answer StreamPacketSender::answerFor(PacketPtr packet, QString serverGuid)
{
    const LifeToken alive = m_lifetime.token();
    return [this, alive, packet = std::move(packet),
            serverGuid = std::move(serverGuid)](std::optional<Json> value) {
        if (!alive) {
            return;
        }
        if (!value) {
            // The connection that carried this copy ended; a disconnect settles the packet, and
            // a copy that can no longer answer must not keep it waiting.
            --packet->copiesInFlight;
            if (packet->copiesInFlight <= 0) {
                settle(packet, EmitMessageResult::retry);
            }
            return;
        }
        answerCopy(packet, [&] { return m_readAck(serverGuid, *value); });
    };
}

void StreamPacketSender::answerCopy(const PacketPtr& packet,
                                    const std::function<EmitMessageResult()>& result)
{
    --packet->copiesInFlight;
    if (packet->result) {
        m_lossDetector.recordAnswer(packet->firstSentAt, std::nullopt);
        m_timeout.recordLateAnswer();
        wake();
        return;
    }
    recordAnswer(*packet);
    const EmitMessageResult answer = result();
    if (answer == EmitMessageResult::retry && packet->copiesInFlight > 0) {
        wake(); // the other copy may still get through
        return;
    }
    settle(packet, answer);
}

void StreamPacketSender::recordAnswer(const PendingPacket& packet)
{
    const Duration roundTrip = m_timeout.now() - packet.firstSentAt;
    if (packet.retransmissions == 0) {
        m_lossDetector.recordAnswer(packet.firstSentAt, roundTrip);
        m_timeout.recordAck(roundTrip);
    } else {
        // Which copy this answers cannot be told: no round trip is learnt from it.
        m_lossDetector.recordAnswer(packet.firstSentAt, std::nullopt);
        m_timeout.recordLateAnswer();
    }
}

void StreamPacketSender::settle(const PacketPtr& packet, EmitMessageResult result)
{
    if (!packet->result) {
        packet->result = result;
        wake();
    }
}

void StreamPacketSender::wake()
{
    for (Completer<bool>& sleeper : std::exchange(m_sleepers, {})) {
        sleeper.complete(true);
    }
}

QCoro::Task<void> StreamPacketSender::sleep(Duration limit)
{
    Completer<bool> woken;
    // Sleepers that timed out are done with; keep the list to the ones still asleep.
    std::erase_if(m_sleepers, [](const Completer<bool>& s) { return s.isCompleted(); });
    m_sleepers.push_back(woken);
    Timer timer =
        m_clock.singleShot(roundedUp(limit), [woken]() mutable { woken.complete(false); });
    co_await woken.future();
}

void StreamPacketSender::retryPending()
{
    const QHash<QString, PacketPtr> pending = std::exchange(m_pending, {});
    for (const PacketPtr& packet : pending) {
        if (!packet->result) {
            packet->result = EmitMessageResult::retry;
        }
    }
    wake();
}

void StreamPacketSender::handleExceptionEvent(const Json& data)
{
    const auto entry = [](const Json& object, const char* key) -> const Json* {
        if (!object.is_object()) {
            return nullptr;
        }
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    };
    const Json* message = entry(data, "message");
    const Json* cause = entry(data, "cause");
    const Json* pattern = cause ? entry(*cause, "pattern") : nullptr;
    const Json* refused = cause ? entry(*cause, "data") : nullptr;
    const Json* streamKey = refused ? entry(*refused, "streamKey") : nullptr;
    const Json* sequence = refused ? entry(*refused, "sequenceNumber") : nullptr;
    if (message && pattern && pattern->is_string() &&
        pattern->get_ref<const std::string&>() == "message:streamV2" && streamKey &&
        streamKey->is_string() && sequence && sequence->is_number_integer()) {
        const qint64 sqn = sequence->get<qint64>();
        const PacketPtr packet =
            m_pending.value(keyOf(QString::fromStdString(streamKey->get<std::string>()), sqn));
        if (packet) {
            const QString reason = message->is_string()
                                       ? QString::fromStdString(message->get<std::string>())
                                       : QString::fromStdString(message->dump());
            answerCopy(packet, [&] {
                m_log->e(QStringLiteral("Server rejected a streamed packet"),
                         {.context = {{QStringLiteral("reason"), reason},
                                      {QStringLiteral("sequenceNumber"), QString::number(sqn)}}});
                return EmitMessageResult::retry;
            });
            return;
        }
    }
    // Still a sign that the server answers: every waiting packet measures from now.
    m_timeout.recordLateAnswer();
    wake();
}

} // namespace ondrel
