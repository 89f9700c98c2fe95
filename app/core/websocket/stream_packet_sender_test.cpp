#include "api/testing/http_stack_fixture.h"
#include "app/core/websocket/packet_ack_timeout.h"
#include "app/core/websocket/stream_packet_sender.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using Duration = PacketAckTimeout::Duration;

template <typename T> std::shared_ptr<std::optional<T>> launch(QCoro::Task<T> task)
{
    auto slot = std::make_shared<std::optional<T>>();
    runDetached(
        [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> out) -> QCoro::Task<void> {
            *out = co_await std::move(running);
        }(std::move(task), slot),
        QStringLiteral("test send"));
    return slot;
}

// ---- the adaptive time-out ----------------------------------------------------------------------

struct TimeoutCase
{
    const char* name;
    // Each step: a round trip to record (positive), or a time-out (negative: -W ms, first sent
    // at the current time minus W) after moving the stopwatch by `advance`.
    std::vector<std::pair<Duration, Duration>> steps; // {advance, roundTrip or -W}
    Duration timeout;
    std::optional<Duration> smoothed;
};

TEST(PacketAckTimeoutTest, LearnsFromRoundTripsAndDoublesOncePerBackoff)
{
    const std::vector<TimeoutCase> cases = {
        {"a first round trip of 200 ms stays at the 3 s floor", {{0s, 200ms}}, 3s, 200ms},
        {"round trips of 20 s stop at the 30 s ceiling",
         {{0s, 20s}, {0s, 20s}, {0s, 20s}, {0s, 20s}},
         30s,
         20s},
        {"two packets timing out with the same wait double it once",
         {{3s, -3000ms}, {0s, -3000ms}},
         6s,
         std::nullopt},
        {"a packet first sent before the last back-off does not double it",
         {{10s, -3000ms}, {7s, -6000ms}, {0s, -12000ms}},
         12s,
         std::nullopt},
    };
    for (const TimeoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Duration now{0};
        PacketAckTimeout timeout([&now] { return now; });
        for (const auto& [advance, value] : c.steps) {
            now += advance;
            if (value > Duration{0}) {
                timeout.recordAck(value);
            } else {
                // The packet waited W from `now - W`; an earlier back-off at `now` covers packets
                // sent before it.
                const Duration wait = -value;
                timeout.recordTimeout(wait, now - wait);
            }
        }
        EXPECT_EQ(timeout.currentTimeout(), c.timeout);
        EXPECT_EQ(timeout.smoothedRoundTrip(), c.smoothed);
    }

    Duration now{0};
    PacketAckTimeout first([&now] { return now; });
    first.recordAck(200ms);
    EXPECT_EQ(first.roundTripVariation(), Duration(100ms));
}

TEST(PacketAckTimeoutTest, APacketIsLostOneRoundTripAndAReorderWindowAfterALaterOneWasAnswered)
{
    Duration now{0};
    PacketAckTimeout timeout([&now] { return now; });
    PacketLossDetector detector(timeout);
    EXPECT_EQ(detector.reorderWindow(), Duration(1s));
    detector.recordAnswer(5s, 200ms);
    EXPECT_EQ(detector.lostAt(4s), std::nullopt); // no round trip learnt yet
    timeout.recordAck(200ms);
    EXPECT_EQ(detector.lostAt(4s), Duration(4s + 200ms + 1s));
    EXPECT_EQ(detector.lostAt(5s), std::nullopt); // nothing later was answered

    PacketAckTimeout slow([&now] { return now; });
    slow.recordAck(8s);
    EXPECT_EQ(PacketLossDetector(slow).reorderWindow(), Duration(2s));
}

// ---- the sender ---------------------------------------------------------------------------------

class FakeChannel final : public StreamPacketChannel
{
public:
    struct Emit
    {
        json payload;
        Answer answer;
    };
    void emitPacket(const json& payload, Answer answer) override
    {
        emits.push_back({payload, std::move(answer)});
    }
    bool isConnected() const override { return connected; }
    bool isCurrent() const override { return true; }

    std::vector<Emit> emits;
    bool connected = true;
};

class StreamPacketSenderTest : public ::testing::Test
{
protected:
    std::shared_ptr<std::optional<EmitMessageResult>> send(qint64 sequence,
                                                           QString streamKey = u"sk"_qs)
    {
        return launch(sender.send(channel, QByteArray("ogg page ") + QByteArray::number(sequence),
                                  u"m-1"_qs, sequence, std::move(streamKey)));
    }

    void answer(std::size_t index, const json& value)
    {
        channel->emits.at(index).answer(value);
        testkit::settle(clock);
    }

    void TearDown() override
    {
        // Waiting sends wake, see their sender gone and end.
        owned.reset();
        testkit::drainEvents();
    }

    VirtualClock clock;
    std::shared_ptr<testing::RecordingLogger> log = std::make_shared<testing::RecordingLogger>();
    std::unique_ptr<StreamPacketSender> owned = std::make_unique<StreamPacketSender>(
        clock,
        [](const QString& expected, const json& ack) {
            return readStreamAck(ack, json(expected.toStdString()));
        },
        log);
    StreamPacketSender& sender = *owned;
    std::shared_ptr<FakeChannel> channel = std::make_shared<FakeChannel>();
};

TEST_F(StreamPacketSenderTest, EmitsTheBase64PayloadAndReadsTheAcknowledgement)
{
    const auto ok = send(0);
    const auto refused = send(1);
    const auto empty = send(2);
    testkit::settle(clock);
    ASSERT_EQ(channel->emits.size(), 3u);
    EXPECT_EQ(channel->emits[0].payload.dump(),
              R"({"streamKey":"sk","data":")" + QByteArray("ogg page 0").toBase64().toStdString() +
                  R"(","sequenceNumber":0})");
    answer(0, json("m-1"));
    answer(1, json("stream finished"));
    answer(2, json());
    EXPECT_EQ(*ok, EmitMessageResult::success);
    EXPECT_EQ(*refused, EmitMessageResult::failed);
    EXPECT_EQ(*empty, EmitMessageResult::retry);
    EXPECT_EQ(sender.pendingCount(), 0u);
}

TEST_F(StreamPacketSenderTest, AnUnansweredPacketTimesOutAndDoublesTheTimeout)
{
    const auto result = send(7);
    testkit::settle(clock);
    clock.advance(2999ms);
    EXPECT_FALSE(result->has_value());
    clock.advance(1ms);
    testkit::settle(clock);
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, EmitMessageResult::retry);
    EXPECT_EQ(sender.ackTimeout().currentTimeout(), Duration(6s));
    EXPECT_EQ(log->count('d', u"packet for m-1 with sqn: 7 got no answer within 3000ms; packet ack "
                              u"timeout is now 6000ms"_qs),
              1);
    // A late answer only tells that the server speaks.
    answer(0, json("m-1"));
    EXPECT_EQ(sender.ackTimeout().lastAnswerAt(), std::optional<Duration>(Duration(3s)));
}

TEST_F(StreamPacketSenderTest,
       APacketOvertakenByALaterOneIsSentOnceMoreAndItsLateCopyTeachesNothing)
{
    const auto first = send(1);
    testkit::settle(clock);
    clock.advance(100ms);
    const auto second = send(2);
    testkit::settle(clock);
    clock.advance(200ms);
    answer(1, json("m-1")); // the later packet first: round trip 200 ms
    EXPECT_EQ(**second, EmitMessageResult::success);
    ASSERT_EQ(channel->emits.size(), 2u);

    // Lost at 200 ms (its round trip) + 1 s (the reorder window) after it was sent.
    clock.advance(899ms);
    testkit::settle(clock);
    EXPECT_EQ(channel->emits.size(), 2u);
    clock.advance(1ms);
    testkit::settle(clock);
    ASSERT_EQ(channel->emits.size(), 3u);
    EXPECT_EQ(channel->emits[2].payload, channel->emits[0].payload);
    EXPECT_EQ(log->count('d', u"fast retransmit of packet for m-1 with sqn: 1: a later packet was "
                              u"answered first"_qs),
              1);

    // An unusable answer while the other copy is out does not settle it.
    answer(0, json("something else"));
    EXPECT_FALSE(first->has_value());
    const Duration timeoutBefore = sender.ackTimeout().currentTimeout();
    answer(2, json("m-1"));
    EXPECT_EQ(**first, EmitMessageResult::success);
    EXPECT_EQ(sender.ackTimeout().currentTimeout(), timeoutBefore);
    EXPECT_EQ(sender.ackTimeout().smoothedRoundTrip(), std::optional<Duration>(200ms));

    // Never a third copy.
    clock.advance(30s);
    testkit::settle(clock);
    EXPECT_EQ(channel->emits.size(), 3u);
}

TEST_F(StreamPacketSenderTest, TheAnswerToTheFirstCopySettlesAndTheSecondArrivesLate)
{
    const auto first = send(1);
    testkit::settle(clock);
    clock.advance(100ms);
    const auto second = send(2);
    testkit::settle(clock);
    clock.advance(200ms);
    answer(1, json("m-1"));
    clock.advance(900ms);
    testkit::settle(clock);
    ASSERT_EQ(channel->emits.size(), 3u);
    answer(0, json("m-1"));
    EXPECT_EQ(**first, EmitMessageResult::success);
    clock.advance(100ms);
    answer(2, json("m-1"));
    EXPECT_EQ(sender.ackTimeout().lastAnswerAt(), std::optional<Duration>(Duration(1300ms)));
    EXPECT_EQ(sender.ackTimeout().smoothedRoundTrip(), std::optional<Duration>(200ms));
}

TEST_F(StreamPacketSenderTest, ADisconnectAnswersEveryWaitingPacketRetry)
{
    std::vector<std::shared_ptr<std::optional<EmitMessageResult>>> results;
    for (qint64 sequence = 0; sequence < 50; ++sequence) {
        results.push_back(send(sequence));
    }
    testkit::settle(clock);
    EXPECT_EQ(sender.pendingCount(), 50u);
    sender.retryPending();
    EXPECT_EQ(sender.pendingCount(), 0u);
    testkit::settle(clock);
    for (const auto& result : results) {
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ(**result, EmitMessageResult::retry);
    }
    // The socket layer's own "never coming" reports change nothing more.
    channel->emits[0].answer(std::nullopt);
    testkit::settle(clock);
}

TEST_F(StreamPacketSenderTest, AnExceptionAboutAPacketSettlesItAndAnyOtherOnlyWakesTheWaiters)
{
    const auto refused = send(4, u"sk-a"_qs);
    const auto other = send(5, u"sk-a"_qs);
    testkit::settle(clock);
    clock.advance(1s);

    const std::vector<json> unclaimed = {
        json{{"message", "x"},
             {"cause",
              {{"pattern", "message:finishV2"},
               {"data", {{"streamKey", "sk-a"}, {"sequenceNumber", 5}}}}}},
        json{{"cause",
              {{"pattern", "message:streamV2"},
               {"data", {{"streamKey", "sk-a"}, {"sequenceNumber", 5}}}}}},
        json("not a map"),
    };
    for (const json& event : unclaimed) {
        sender.handleExceptionEvent(event);
    }
    testkit::settle(clock);
    EXPECT_FALSE(other->has_value());
    EXPECT_EQ(sender.ackTimeout().lastAnswerAt(), std::optional<Duration>(Duration(1s)));

    sender.handleExceptionEvent(json{{"message", "too late"},
                                     {"cause",
                                      {{"pattern", "message:streamV2"},
                                       {"data", {{"streamKey", "sk-a"}, {"sequenceNumber", 4}}}}}});
    testkit::settle(clock);
    ASSERT_TRUE(refused->has_value());
    EXPECT_EQ(**refused, EmitMessageResult::retry);
    EXPECT_EQ(log->count('e', u"Server rejected a streamed packet"_qs), 1);
    EXPECT_EQ(log->records.last().context,
              (LogContext{{u"reason"_qs, u"too late"_qs}, {u"sequenceNumber"_qs, u"4"_qs}}));
    EXPECT_FALSE(other->has_value());
}

TEST_F(StreamPacketSenderTest, APacketHandedOverAgainSettlesTheEarlierCall)
{
    const auto earlier = send(3);
    const auto again = send(3);
    testkit::settle(clock);
    ASSERT_TRUE(earlier->has_value());
    EXPECT_EQ(**earlier, EmitMessageResult::retry);
    answer(1, json("m-1"));
    EXPECT_EQ(**again, EmitMessageResult::success);
}

TEST_F(StreamPacketSenderTest, APacketLeftUnansweredWhileOthersAreAnsweredGivesUpAfterThirtySeconds)
{
    const auto stuck = send(0);
    testkit::settle(clock);
    // Other packets keep answering, each within the wait, moving the reference time.
    for (int i = 0; i < 20; ++i) {
        clock.advance(2s);
        const auto other = send(100 + i);
        testkit::settle(clock);
        channel->emits.back().answer(json("m-1"));
        testkit::settle(clock);
        if (stuck->has_value()) {
            break;
        }
    }
    ASSERT_TRUE(stuck->has_value());
    EXPECT_EQ(**stuck, EmitMessageResult::retry);
    EXPECT_EQ(log->count('d',
                         u"packet for m-1 with sqn: 0 went unanswered for the longest ack wait "
                         u"while others were answered"_qs),
              1);
}

} // namespace
} // namespace ondrel
