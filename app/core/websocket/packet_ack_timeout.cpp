#include "app/core/websocket/packet_ack_timeout.h"

#include <algorithm>

namespace ondrel {

PacketAckTimeout::PacketAckTimeout(std::function<Duration()> clock) : m_clock(std::move(clock)) {}

PacketAckTimeout::Duration PacketAckTimeout::clamp(Duration value)
{
    return std::clamp(value, kFloor, kCeiling);
}

void PacketAckTimeout::recordAck(Duration roundTrip)
{
    m_lastAnswerAt = now();
    if (!m_smoothed) {
        m_smoothed = roundTrip;
        m_variation = roundTrip / 2;
    } else {
        const Duration difference =
            *m_smoothed > roundTrip ? *m_smoothed - roundTrip : roundTrip - *m_smoothed;
        m_variation = (3 * m_variation + difference) / 4;
        m_smoothed = (7 * *m_smoothed + roundTrip) / 8;
    }
    m_currentTimeout = clamp(*m_smoothed + 4 * m_variation);
}

void PacketAckTimeout::recordLateAnswer()
{
    m_lastAnswerAt = now();
}

void PacketAckTimeout::recordTimeout(Duration used, Duration firstSentAt)
{
    if (used < m_currentTimeout) {
        return; // another packet already raised it
    }
    if (m_lastBackoffAt && firstSentAt < *m_lastBackoffAt) {
        return; // that back-off already covered this packet
    }
    m_currentTimeout = clamp(2 * m_currentTimeout);
    m_lastBackoffAt = now();
}

void PacketLossDetector::recordAnswer(Duration sentAt, std::optional<Duration> roundTrip)
{
    if (!m_latestAnsweredSentAt || sentAt > *m_latestAnsweredSentAt) {
        m_latestAnsweredSentAt = sentAt;
        m_latestRoundTrip = roundTrip;
    }
}

std::optional<PacketLossDetector::Duration> PacketLossDetector::lostAt(Duration lastSentAt) const
{
    const std::optional<Duration> smoothed = m_timeout.smoothedRoundTrip();
    if (!m_latestAnsweredSentAt || *m_latestAnsweredSentAt <= lastSentAt || !smoothed) {
        return std::nullopt;
    }
    const Duration roundTrip = std::max(*smoothed, m_latestRoundTrip.value_or(Duration{0}));
    return lastSentAt + roundTrip + reorderWindow();
}

PacketLossDetector::Duration PacketLossDetector::reorderWindow() const
{
    const std::optional<Duration> smoothed = m_timeout.smoothedRoundTrip();
    const Duration floor = std::chrono::seconds(1);
    if (!smoothed) {
        return floor;
    }
    return std::max(*smoothed / 4, floor);
}

} // namespace ondrel
