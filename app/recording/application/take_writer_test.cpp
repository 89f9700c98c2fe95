// The take writer and the end of a take's stream, over the real outgoing queue on store files.
#include "app/recording/application/recording_manager_fixture.h"

using namespace ondrel;
using namespace ondrel::recording_testing;
using namespace std::chrono_literals;

namespace {

class TakeWriterTest : public RecordingManagerTest
{
protected:
    double spokenSeconds() const override { return 6.0; }

    void SetUp() override
    {
        RecordingManagerTest::SetUp();
        message = newMessage();
        writer =
            std::make_shared<TakeWriter>(managerLog, message.uniqueMessageId, takePackets, clock);
    }

    static QByteArray page(int n) { return QByteArray("OggS page ") + QByteArray::number(n); }

    // `written` runs in the background; the flag tells when it completed.
    std::shared_ptr<bool> whenWritten()
    {
        auto done = std::make_shared<bool>(false);
        runDetached(keepVoid(writer->written(), done), QStringLiteral("written"));
        return done;
    }

    PendingMessage message;
    std::shared_ptr<TakeWriter> writer;
};

TEST_F(TakeWriterTest, ChunksArrivingWhileTheStoreIsSlowAreStoredInTheirOrder)
{
    flaky->held.emplace();
    writer->onChunk(page(0), 200ms);
    writer->onChunk(page(1), 400ms);
    writer->onChunk(page(2), 600ms);
    quiet();
    EXPECT_EQ(flaky->puts, std::vector<qint64>({0}));
    EXPECT_EQ(writer->nextSequence(), 3);
    const auto done = whenWritten();
    flaky->held->complete();
    flaky->held.reset();
    ASSERT_TRUE(until([&] { return *done; }));
    EXPECT_EQ(flaky->puts, std::vector<qint64>({0, 1, 2}));
    EXPECT_EQ(storedTake(message.uniqueMessageId),
              (std::map<qint64, QByteArray>{{0, page(0)}, {1, page(1)}, {2, page(2)}}));
    EXPECT_EQ(row(message.uniqueMessageId)->duration, 600);
}

TEST_F(TakeWriterTest, ARefusedPacketIsStoredAgainASecondLaterWhileTheNextGoesOnAtOnce)
{
    flaky->failures[1] = 1;
    writer->onChunk(page(0), 200ms);
    writer->onChunk(page(1), 400ms);
    writer->onChunk(page(2), 600ms);
    const auto done = whenWritten();
    ASSERT_TRUE(until([&] { return flaky->puts.size() == 3 && !writer->isClosed(); }));
    quiet();
    EXPECT_EQ(flaky->puts, std::vector<qint64>({0, 1, 2}));
    EXPECT_EQ(storedTake(message.uniqueMessageId).size(), 2u);
    EXPECT_FALSE(*done);
    advance(999ms);
    EXPECT_EQ(flaky->puts.size(), 3u);
    advance(1ms);
    ASSERT_TRUE(until([&] { return *done; }));
    EXPECT_EQ(flaky->puts, std::vector<qint64>({0, 1, 2, 1}));
    EXPECT_EQ(storedTake(message.uniqueMessageId).size(), 3u);
    EXPECT_FALSE(writer->gaveUp());
}

TEST_F(TakeWriterTest, APacketTheStoreKeepsRefusingIsGivenUpAfterFiveMinutes)
{
    flaky->failures[1] = -1;
    writer->onChunk(page(0), 200ms);
    writer->onChunk(page(1), 400ms);
    const auto done = whenWritten();
    quiet();
    // Retries 1, 3, 7, 15, 31, 61, 91, ... 271 s after the first try: all before the deadline.
    for (int second = 0; second < 295; ++second) {
        advance(1s);
    }
    EXPECT_FALSE(*done);
    EXPECT_FALSE(writer->gaveUp());
    const auto attempts = std::count(flaky->puts.begin(), flaky->puts.end(), qint64(1));
    EXPECT_EQ(attempts, 1 + 13);
    // The attempt at 301 s fails past the deadline.
    for (int second = 0; second < 10; ++second) {
        advance(1s);
    }
    EXPECT_TRUE(*done);
    EXPECT_TRUE(writer->gaveUp());
    EXPECT_EQ(managerLogged('e', QStringLiteral("Gave up storing packet")), 1);
}

TEST_F(TakeWriterTest, EndOfDataMarkers)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> steps; // "chunk", "end", "expect", "close"
        bool reached;
        qint64 sequences;
    };
    const std::vector<Case> cases{
        {"a marker before any chunk is the recorder's reset", {"end", "expect"}, false, 0},
        {"a marker after the take's chunks", {"chunk", "end", "expect"}, true, 1},
        {"asked first, then the marker", {"chunk", "expect", "end"}, true, 1},
        {"more chunks after a marker forget it", {"chunk", "end", "chunk", "expect"}, false, 2},
        {"a chunk after close is dropped", {"chunk", "close", "chunk", "end", "expect"}, true, 1},
    };
    for (const Case& c : cases) {
        auto subject =
            std::make_shared<TakeWriter>(managerLog, message.uniqueMessageId, takePackets, clock);
        for (const char* step : c.steps) {
            const std::string s = step;
            if (s == "chunk") {
                subject->onChunk(page(int(subject->nextSequence())), 20ms);
            } else if (s == "end") {
                subject->onEndOfData();
            } else if (s == "expect") {
                subject->expectEndOfData();
            } else {
                subject->close();
            }
        }
        EXPECT_EQ(subject->reachedEndOfData(), c.reached) << c.name;
        EXPECT_EQ(subject->nextSequence(), c.sequences) << c.name;
        quiet();
    }
}

TEST_F(TakeWriterTest, WrittenOnAWriterWithoutChunksCompletesAtOnce)
{
    const auto done = whenWritten();
    quiet();
    EXPECT_TRUE(*done);
}

class TakeEndTest : public RecordingManagerTest
{
protected:
    double spokenSeconds() const override { return 6.0; }

    std::optional<qint32> endedWith(const QString& id)
    {
        const std::map<qint64, QByteArray> stored = storedTake(id);
        auto end = stored.find(StreamingPacket::kEndOfStreamSequence);
        if (end == stored.end()) {
            ADD_FAILURE() << "the stream was not ended";
            return std::nullopt;
        }
        return StreamingPacket{.messageId = id, .sequenceNumber = end->first, .data = end->second}
            .endStreamLastSequence();
    }
};

TEST_F(TakeEndTest, AnEndOfStreamTheStoreRefusesOnceIsStoredASecondLater)
{
    flaky->failures[StreamingPacket::kEndOfStreamSequence] = 1;
    const PendingMessage message = newMessage();
    const QString id = message.uniqueMessageId;
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    speak(2s);
    ASSERT_TRUE(finishTake().has_value());
    EXPECT_TRUE(manager->isHeldByARecorder(id));
    quiet();
    EXPECT_EQ(managerLogged('w', QStringLiteral("Ending a finished take failed; retrying")), 1);
    EXPECT_TRUE(manager->isHeldByARecorder(id));
    advance(1s);
    EXPECT_TRUE(until([&] { return !manager->isHeldByARecorder(id); }));
    qint64 count = 0;
    for (const auto& [sequence, data] : storedTake(id)) {
        count += sequence >= 0 ? 1 : 0;
    }
    EXPECT_EQ(endedWith(id), std::optional<qint32>(qint32(count - 1)));
}

TEST_F(TakeEndTest, ATakeThatGaveUpAPacketIsEndedWithoutALastSequence)
{
    flaky->failures[1] = -1;
    const PendingMessage message = newMessage();
    const QString id = message.uniqueMessageId;
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    speak(2s);
    ASSERT_TRUE(finishTake().has_value());
    for (int second = 0; second < 310 && manager->isHeldByARecorder(id); ++second) {
        advance(1s);
    }
    EXPECT_FALSE(manager->isHeldByARecorder(id));
    EXPECT_EQ(endedWith(id), std::nullopt);
}

TEST_F(TakeEndTest, CleaningUpAfterAShortTakeReleasesTheRecorderAndLeavesTheMessage)
{
    const PendingMessage message = newMessage();
    ASSERT_EQ(startTake(message), RecordingManagerError::none);
    speak(300ms);
    auto done = std::make_shared<bool>(false);
    runDetached(keepVoid(manager->cleanupAfterShortRecording(), done), QStringLiteral("cleanup"));
    EXPECT_TRUE(within(5s, [&] { return *done; }));
    EXPECT_EQ(rig->recorder->sessionState(), audio::RecorderSessionState::idle);
    EXPECT_FALSE(manager->recordingMessageId().has_value());
    EXPECT_FALSE(manager->isRecording());
    EXPECT_FALSE(manager->isFinishingOrCanceling());
    EXPECT_TRUE(row(message.uniqueMessageId).has_value());
    EXPECT_TRUE(sounds->played.isEmpty());
    // The next claim is free, and the next start keeps its distance.
    RecorderClaimPtr next = manager->claim();
    EXPECT_TRUE(next);
    manager->release(next);
}

} // namespace
