#include "data/messages/sender/packet_sender_fixture.h"

#include <numeric>

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using testing::FakePacketSocket;
using testing::FakeUploadChannel;
using testing::PacketSenderFixture;

class PacketSenderTest : public PacketSenderFixture
{
protected:
    PacketSender& sender() { return *owned; }

    // Answers `result` to the oldest waiting packets of the message, at most `count`.
    int answer(const QString& serverGuid, EmitMessageResult result, int count = 1'000'000)
    {
        int answered = 0;
        for (FakePacketSocket::Sent* sent : socket->waiting()) {
            if (answered < count && sent->serverGuid == serverGuid) {
                sent->answer.complete(result);
                ++answered;
            }
        }
        quiet();
        return answered;
    }

    // Sequences sent over the socket for the message, in sending order.
    std::vector<qint64> sentSequences(const QString& serverGuid)
    {
        std::vector<qint64> out;
        for (const auto& sent : socket->sent) {
            if (sent.serverGuid == serverGuid) {
                out.push_back(sent.sequence);
            }
        }
        return out;
    }

    void storeEnd(const QString& id, std::optional<qint32> last)
    {
        auto failed = run(store->put(StreamingPacket::endStream(id, last)));
        ASSERT_FALSE(failed);
    }
};

TEST_F(PacketSenderTest, TheLiveMessageHasFiftyInFlightAndTheOthersShareFifty)
{
    storeTake(u"older"_qs, 0, 30);
    storeTake(u"old"_qs, 0, 120);
    storeTake(u"live"_qs, 0, 120);
    sender().messageStarted(message(u"older"_qs));
    clock.advance(1ms);
    sender().messageStarted(message(u"old"_qs));
    sender().setLive(u"live"_qs);
    sender().messageStarted(message(u"live"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 100; }));
    quiet();
    EXPECT_TRUE(sender().socketReady());
    EXPECT_EQ(socket->waitingFor(u"s-live"_qs), 50);
    EXPECT_EQ(socket->waitingFor(u"s-older"_qs), 30); // the oldest first
    EXPECT_EQ(socket->waitingFor(u"s-old"_qs), 20);

    answer(u"s-live"_qs, EmitMessageResult::success, 1);
    ASSERT_TRUE(until([&] { return sentSequences(u"s-live"_qs).size() == 51; }));
    EXPECT_EQ(socket->waitingFor(u"s-live"_qs), 50);
    answer(u"s-older"_qs, EmitMessageResult::success, 2);
    ASSERT_TRUE(until([&] { return socket->waitingFor(u"s-old"_qs) == 22; }));
    EXPECT_EQ(socket->waiting().size(), 100u);
}

TEST_F(PacketSenderTest, ALongTakeIsReadInPagesHeldFiveHundredAtATimeAndSentOnce)
{
    storeTake(u"m"_qs, 0, 600);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 50; }));
    EXPECT_EQ(sender().bufferedCount(u"m"_qs), 500);
    for (int round = 0; round < 40 && !socket->waiting().empty(); ++round) {
        answer(u"s-m"_qs, EmitMessageResult::success);
        EXPECT_LE(sender().bufferedCount(u"m"_qs), 500);
    }
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 0; }));
    std::vector<qint64> sent = sentSequences(u"s-m"_qs);
    std::vector<qint64> expected(600);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(listener->acknowledged.value(u"m"_qs), 600);
}

TEST_F(PacketSenderTest, AcknowledgementsAreWrittenTenAtATimeOrAfterOneSecond)
{
    storeTake(u"m"_qs, 0, 20);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 20; }));
    answer(u"s-m"_qs, EmitMessageResult::success, 9);
    EXPECT_EQ(unsentCount(u"m"_qs), 20);
    answer(u"s-m"_qs, EmitMessageResult::success, 1);
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 10; }));
    answer(u"s-m"_qs, EmitMessageResult::success, 1);
    EXPECT_EQ(unsentCount(u"m"_qs), 10);
    advance(1s);
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 9; }));
    EXPECT_EQ(listener->acknowledged.value(u"m"_qs), 11);
    EXPECT_TRUE(sender().isAcknowledged(u"s-m"_qs, 10));
    EXPECT_TRUE(sender().hasDeliveredAudio(u"m"_qs, false));
}

TEST_F(PacketSenderTest, AnswersBackOffByTheirKindAndTheConnectionTheyCameOn)
{
    const std::vector<std::pair<qint64, std::chrono::seconds>> delays = {
        {1, 3s}, {2, 6s}, {3, 12s}, {4, 24s}, {5, 30s}, {6, 30s}, {40, 30s}};
    for (const auto& [attempt, delay] : delays) {
        EXPECT_EQ(PacketSender::retryDelay(attempt), PacketSender::Duration(delay)) << attempt;
    }

    storeTake(u"m"_qs, 0, 3);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    const SysTime start = clock.now();
    socket->sent[0].answer.complete(EmitMessageResult::failed);
    socket->sent[1].answer.complete(EmitMessageResult::retry); // quick: not slow
    quiet();
    EXPECT_EQ(sender().dueAt(u"m"_qs, 0), start + 3s);
    EXPECT_EQ(sender().dueAt(u"m"_qs, 1), start + 3s);
    EXPECT_EQ(listener->count(u"status m"_qs), 1);
    EXPECT_EQ(sender().slowAcks(), 0);

    // An answer about a packet sent before the socket came back only makes it due again.
    sender().connectionLost();
    sender().connectionReady();
    quiet();
    const std::size_t sentBefore = socket->sent.size();
    socket->sent[2].answer.complete(EmitMessageResult::retry);
    quiet();
    EXPECT_EQ(sender().dueAt(u"m"_qs, 2), std::nullopt);
    EXPECT_GT(socket->sent.size(), sentBefore);
}

TEST_F(PacketSenderTest, ThreeSlowRetriesDegradeTheSocketToTwoInFlightBesideHttpUntilASuccess)
{
    storeTake(u"m"_qs, 0, 30);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 30; }));
    clock.advance(3s);
    answer(u"s-m"_qs, EmitMessageResult::retry);
    EXPECT_EQ(sender().slowAcks(), 30);
    EXPECT_TRUE(sender().overHttp());

    advance(3s);
    EXPECT_EQ(http->sizes(), std::vector<std::size_t>{10});
    EXPECT_EQ(socket->waiting().size(), 2u);
    EXPECT_EQ(socket->waiting()[0]->sequence, 10);

    // The next socket success clears every back-off and goes on at once.
    socket->waiting()[0]->answer.complete(EmitMessageResult::success);
    quiet();
    EXPECT_EQ(sender().slowAcks(), 0);
    EXPECT_FALSE(sender().overHttp());
    EXPECT_EQ(socket->waiting().size(), 19u); // 11, then 12 to 29
}

TEST_F(PacketSenderTest,
       NoProgressIsReportedAfterThirtySecondsWithoutAnAcknowledgementAtMostEveryThirty)
{
    storeTake(u"m"_qs, 0, 1);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 1; }));
    // Answers at 0, 3, 9, 21, 45, 75 and 105 s (the back-off: 3, 6, 12, 24, 30, 30 s).
    const std::vector<std::pair<std::chrono::seconds, int>> steps = {
        {0s, 0}, {3s, 0}, {6s, 0}, {12s, 0}, {24s, 1}, {30s, 2}, {30s, 3}};
    for (const auto& [wait, reports] : steps) {
        advance(wait);
        ASSERT_EQ(socket->waiting().size(), 1u);
        answer(u"s-m"_qs, EmitMessageResult::retry);
        EXPECT_EQ(listener->count(u"no progress m"_qs), reports) << wait.count();
    }
}

TEST_F(PacketSenderTest, AFailedConnectionIsTriedAgainAfterAGrowingJitteredDelay)
{
    socket->connectResult = SocketConnectionResult::failed;
    sender().setOffline(true); // no HTTP either: only the socket's attempts
    sender().reconnectNow();
    quiet();
    EXPECT_EQ(socket->connects, 0);
    sender().reconnectNow(true);
    quiet();
    EXPECT_EQ(socket->connects, 1);
    sender().setOffline(false);

    storeTake(u"m"_qs, 0, 1);
    sender().messageStarted(message(u"m"_qs));
    quiet();
    // With the jitter at its lowest: half of 2, 4, 8, then of 10 s.
    for (const auto delay : {1s, 2s, 4s, 5s, 5s}) {
        const int before = socket->connects;
        advance(delay - 1ms);
        EXPECT_EQ(socket->connects, before);
        advance(1ms);
        EXPECT_EQ(socket->connects, before + 1) << delay.count();
    }
}

TEST_F(PacketSenderTest, TheEndOfStreamWaitsForTheLastAcknowledgementThenIsDelivered)
{
    storeTake(u"m"_qs, 0, 5);
    storeEnd(u"m"_qs, 4);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 5; }));
    answer(u"s-m"_qs, EmitMessageResult::success, 4);
    EXPECT_TRUE(socket->controls.empty());
    answer(u"s-m"_qs, EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return !socket->controls.empty(); }));
    quiet();
    EXPECT_EQ(socket->controls, std::vector<QString>{u"socket finish s-m"_qs});
    EXPECT_EQ(listener->count(u"end answered m ok"_qs), 1);
    EXPECT_EQ(listener->count(u"delivered m"_qs), 1);
    EXPECT_EQ(unsentCount(u"m"_qs), 1); // the end-of-stream row; the owner deletes it
    EXPECT_FALSE(sender().isBusy());
}

TEST_F(PacketSenderTest, APacketNeverStoredHoldsTheEndOfStreamSixMinutesFromTheRecordingsEnd)
{
    storeTake(u"m"_qs, 0, 4);
    storeTake(u"m"_qs, 5, 10);
    storeEnd(u"m"_qs, 9);
    const DateTime ended = DateTime::now(clock);
    sender().messageStarted(message(u"m"_qs, ended));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 9; }));
    answer(u"s-m"_qs, EmitMessageResult::success);
    ASSERT_TRUE(until([&] { return sender().isHoldingEndStream(); }));
    for (int check = 0; check < 10; ++check) {
        advance(3s);
    }
    EXPECT_TRUE(socket->controls.empty());
    clock.advance(6min - 30s - 1s);
    quiet();
    EXPECT_TRUE(socket->controls.empty());
    advance(3s);
    ASSERT_TRUE(until([&] { return !socket->controls.empty(); }));
    quiet();
    EXPECT_EQ(listener->count(u"without packets m 360s 1"_qs) +
                  listener->count(u"without packets m 361s 1"_qs) +
                  listener->count(u"without packets m 362s 1"_qs),
              1);
    EXPECT_EQ(log->count('e', u"Sending end-of-stream with packets never stored"_qs), 1);
    EXPECT_EQ(listener->count(u"delivered m"_qs), 1);
}

TEST_F(PacketSenderTest, ACancelBeforeTheStartIsAppliedThenAndARefusedOneCountsAsNotFound)
{
    sender().packetRecorded(StreamingPacket::cancel(u"c"_qs));
    sender().packetRecorded(testing::packetOf(u"c"_qs, 0)); // dropped: cancelled before start
    sender().messageStarted(message(u"c"_qs));
    ASSERT_TRUE(until([&] { return listener->count(u"cancelled c"_qs) == 1; }));
    EXPECT_EQ(listener->count(u"cancel sent c s-c"_qs), 1);
    EXPECT_EQ(socket->controls, std::vector<QString>{u"socket cancel s-c"_qs});
    EXPECT_TRUE(sentSequences(u"s-c"_qs).empty());

    socket->cancelAnswers = {EmitMessageResult::failed};
    storeTake(u"d"_qs, 0, 3);
    sender().messageStarted(message(u"d"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    sender().cancel(u"d"_qs);
    sender().cancel(u"d"_qs); // a second cancel changes nothing
    ASSERT_TRUE(until([&] { return listener->count(u"cancelled d not found"_qs) == 1; }));
    advance(60s);
    EXPECT_EQ(std::count(socket->controls.begin(), socket->controls.end(), u"socket cancel s-d"_qs),
              1);
}

TEST_F(PacketSenderTest, ADropWritesTheOutstandingAcknowledgementsAndIsRemembered)
{
    storeTake(u"m"_qs, 0, 3);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 3; }));
    answer(u"s-m"_qs, EmitMessageResult::success, 1); // waits for the one-second flush
    EXPECT_EQ(unsentCount(u"m"_qs), 3);
    bool dropped = false;
    runDetached(
        [](PacketSender& s, bool& done) -> QCoro::Task<void> {
            co_await s.drop(u"m"_qs);
            done = true;
        }(sender(), dropped),
        u"drop"_qs);
    ASSERT_TRUE(until([&] { return dropped; }));
    EXPECT_EQ(unsentCount(u"m"_qs), 2);
    EXPECT_FALSE(sender().holds(u"m"_qs));
    EXPECT_TRUE(sender().wasDropped(u"s-m"_qs));
    // Late answers and a new start change nothing.
    answer(u"s-m"_qs, EmitMessageResult::success);
    sender().messageStarted(message(u"m"_qs));
    quiet();
    EXPECT_FALSE(sender().holds(u"m"_qs));

    bool unknownDropped = false;
    runDetached(
        [](PacketSender& s, bool& done) -> QCoro::Task<void> {
            co_await s.drop(u"never-started"_qs);
            done = true;
        }(sender(), unknownDropped),
        u"drop"_qs);
    EXPECT_TRUE(unknownDropped);
    EXPECT_TRUE(sender().wasDropped(u"never-started"_qs));
}

TEST_F(PacketSenderTest, WithoutTheSocketPacketsGoInHttpBatchesThatAdaptToTheAnswers)
{
    socket->connectResult = SocketConnectionResult::failed;
    storeTake(u"m"_qs, 0, 12, 1000);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return http->open() != nullptr; }));
    EXPECT_EQ(http->sizes(), std::vector<std::size_t>{10});
    // Ten seconds plus the base64 of 10,000 bytes at 2,048 bytes a second.
    EXPECT_EQ(http->open()->timeout, 16'511ms);
    http->acknowledgeOpen();
    quiet();
    EXPECT_EQ(sender().httpBatchSize(), 20);
    ASSERT_TRUE(until([&] { return http->open() != nullptr; }));
    EXPECT_EQ(http->sizes(), (std::vector<std::size_t>{10, 2}));
    http->acknowledgeOpen();
    ASSERT_TRUE(until([&] { return unsentCount(u"m"_qs) == 0; }));

    // No answer: half the batch, and the whole road waits three seconds.
    storeTake(u"n"_qs, 0, 30, 1000);
    sender().messageStarted(message(u"n"_qs));
    ASSERT_TRUE(until([&] { return http->open() != nullptr; }));
    EXPECT_EQ(http->open()->chunks.size(), 20u);
    http->open()->answer.complete(std::nullopt);
    quiet();
    EXPECT_EQ(sender().httpBatchSize(), 10);
    EXPECT_EQ(http->open(), nullptr);
    advance(3s - 1ms);
    EXPECT_EQ(http->open(), nullptr);
    advance(1ms);
    ASSERT_TRUE(http->open());
    EXPECT_EQ(http->open()->chunks.size(), 10u);

    // A partial answer: acknowledged, refused (with a status check) and missing sequences.
    const std::vector<StreamChunk> chunks = http->open()->chunks;
    ChunkAnswers answers{{chunks[0].sequenceNumber, EmitMessageResult::success},
                         {chunks[1].sequenceNumber, EmitMessageResult::failed}};
    http->open()->answer.complete(answers);
    quiet();
    EXPECT_TRUE(sender().isAcknowledged(u"n"_qs, chunks[0].sequenceNumber));
    EXPECT_EQ(listener->count(u"status n"_qs), 1);
    EXPECT_TRUE(sender().dueAt(u"n"_qs, chunks[1].sequenceNumber).has_value());
    EXPECT_TRUE(sender().dueAt(u"n"_qs, chunks[2].sequenceNumber).has_value());
}

TEST_F(PacketSenderTest, BigPacketsTravelAloneAndTooBigOnesOnlyOverTheSocketWhichIsSaidOnce)
{
    socket->connectResult = SocketConnectionResult::failed;
    putAll({testing::packetOf(u"o"_qs, 0, QByteArray(60'000, 'a')),
            testing::packetOf(u"o"_qs, 1, QByteArray(1'000, 'b')),
            testing::packetOf(u"o"_qs, 2, QByteArray(200'000, 'c'))});
    sender().messageStarted(message(u"o"_qs));
    ASSERT_TRUE(until([&] { return http->open() != nullptr; }));
    EXPECT_EQ(http->open()->chunks.size(), 1u);
    http->acknowledgeOpen();
    ASSERT_TRUE(until([&] { return http->batches.size() == 2; }));
    ASSERT_EQ(http->open()->chunks.size(), 1u);
    EXPECT_EQ(http->open()->chunks[0].sequenceNumber, 1);
    http->acknowledgeOpen();
    advance(30s);
    EXPECT_EQ(http->batches.size(), 2u);
    EXPECT_EQ(log->countContaining('w', u"too large for an HTTP chunk upload"_qs), 1);
    EXPECT_EQ(sender().bufferedCount(u"o"_qs), 1);
}

TEST_F(PacketSenderTest, TheSocketComingBackAbortsTheBatchWithoutBackingOff)
{
    socket->connectResult = SocketConnectionResult::failed;
    storeTake(u"m"_qs, 0, 5);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return http->open() != nullptr; }));
    sender().connectionReady();
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 5; }));
    EXPECT_EQ(http->open(), nullptr);
    EXPECT_EQ(sender().httpBatchSize(), 10);
    EXPECT_EQ(sender().httpFailures(), 0);
}

TEST_F(PacketSenderTest, WithASlowSocketTheEndOfStreamAlternatesHttpAndSocket)
{
    storeTake(u"m"_qs, 0, 4);
    storeEnd(u"m"_qs, 3);
    sender().messageStarted(message(u"m"_qs));
    ASSERT_TRUE(until([&] { return socket->waiting().size() == 4; }));
    clock.advance(3s);
    answer(u"s-m"_qs, EmitMessageResult::retry);
    ASSERT_EQ(sender().slowAcks(), 4);
    advance(3s);
    ASSERT_TRUE(http->open());
    http->endAnswers = {EmitMessageResult::retry, EmitMessageResult::success};
    socket->endAnswers = {EmitMessageResult::retry};
    http->acknowledgeOpen();
    ASSERT_TRUE(until([&] { return http->controls.size() == 1; }));
    EXPECT_TRUE(socket->controls.empty());
    advance(3s);
    ASSERT_TRUE(until([&] { return socket->controls.size() == 1; }));
    EXPECT_EQ(http->controls.size(), 1u);
    advance(6s);
    ASSERT_TRUE(until([&] { return http->controls.size() == 2; }));
    EXPECT_EQ(listener->count(u"delivered m"_qs), 1);
    EXPECT_EQ(listener->count(u"end answered m not ok"_qs), 2);
}

} // namespace
} // namespace ondrel
