#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace ondrel {

// How long a streamed packet may wait for its acknowledgement, learnt from the round trips the
// server shows: a smoothed round trip and its variation give the time-out (between 3 and 30 s),
// and a packet that got no answer doubles it, once per back-off. All times are values of one
// monotonic stopwatch (`now`).
class PacketAckTimeout
{
public:
    using Duration = std::chrono::microseconds;
    static constexpr Duration kFloor{std::chrono::seconds(3)};
    static constexpr Duration kCeiling{std::chrono::seconds(30)};

    // `clock` answers the stopwatch's time.
    explicit PacketAckTimeout(std::function<Duration()> clock);

    Duration now() const { return m_clock(); }
    Duration currentTimeout() const { return m_currentTimeout; }
    std::optional<Duration> smoothedRoundTrip() const { return m_smoothed; }
    Duration roundTripVariation() const { return m_variation; }
    std::optional<Duration> lastAnswerAt() const { return m_lastAnswerAt; }
    std::optional<Duration> lastBackoffAt() const { return m_lastBackoffAt; }

    // An answer that measured one round trip.
    void recordAck(Duration roundTrip);
    // An answer that measured nothing (late, or to a packet sent twice); the server still spoke.
    void recordLateAnswer();
    // A packet waited `used` from `firstSentAt` without an answer.
    void recordTimeout(Duration used, Duration firstSentAt);

    static Duration clamp(Duration value);

private:
    std::function<Duration()> m_clock;
    Duration m_currentTimeout = kFloor;
    std::optional<Duration> m_smoothed;
    Duration m_variation{0};
    std::optional<Duration> m_lastAnswerAt;
    std::optional<Duration> m_lastBackoffAt;
};

// Tells when a packet counts as lost because a packet sent after it was answered first: one
// round trip plus a reordering allowance after its last transmission.
class PacketLossDetector
{
public:
    using Duration = PacketAckTimeout::Duration;

    explicit PacketLossDetector(const PacketAckTimeout& timeout) : m_timeout(timeout) {}

    // An answer to the packet first sent at `sentAt`, with the round trip it measured if any.
    void recordAnswer(Duration sentAt, std::optional<Duration> roundTrip);
    // When the packet last sent at `lastSentAt` counts as lost; none while nothing sent after it
    // was answered, or before a round trip was learnt.
    std::optional<Duration> lostAt(Duration lastSentAt) const;
    // A quarter of the smoothed round trip, at least 1 s.
    Duration reorderWindow() const;

private:
    const PacketAckTimeout& m_timeout;
    std::optional<Duration> m_latestAnsweredSentAt;
    std::optional<Duration> m_latestRoundTrip;
};

} // namespace ondrel
