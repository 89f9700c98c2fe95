// The recorder as the app reaches it through the facade: the take's page stream from start to
// stop, the start rules (throttle, running take, codec before microphone), pause and resume, and
// the automatic retries of a failing capture, on a virtual clock with a stand-in microphone.
#include "audio_service/tests/audio_rig_fixture.h"
#include "audio_service/tests/fake_microphone_fixture.h"
#include "audio_service/tests/ogg_reader_fixture.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "utils/recording_log_tree.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

QByteArray framesOfSilence(int frames)
{
    return QByteArray(frames * 1920, '\0');
}

class Recorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountingOpus::reset();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
    }
    void TearDown() override { LogTree::uprootAll(); }

    Result<RecorderStartOutcome> start()
    {
        return settled(rig.facade->startRecording(AudioFile::getRecorderSettings()), clock);
    }
    Result<std::optional<QString>> stop() { return settled(rig.facade->stopRecording(), clock); }
    void advance(Duration by)
    {
        clock.advance(by);
        testkit::settle(clock);
    }

    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    VirtualClock clock;
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    std::shared_ptr<FakeMicrophone> mic = std::make_shared<FakeMicrophone>(events);
    AudioRig rig{clock, {.microphone = mic, .events = events}};
};

TEST_F(Recorder, ATakeIsPublishedPageByPageBetweenTwoNones)
{
    ASSERT_EQ(start(), RecorderStartOutcome::started);
    EXPECT_EQ(mic->lastConfig, RecordConfig{});
    EXPECT_EQ(mic->amplitudeInterval, 60ms);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::recording);
    mic->speak(voiceLikePcm(960 * 25 + 100));
    advance(0ms);
    ASSERT_TRUE(stop());

    // The seed, the reset of the start, the pages, the reset of the stop.
    ASSERT_GE(rig.data.size(), 4u);
    EXPECT_FALSE(rig.data[0]);
    EXPECT_FALSE(rig.data[1]);
    EXPECT_FALSE(rig.data.back());
    const std::vector<QByteArray> pages = rig.pages();
    ASSERT_EQ(rig.data.size(), pages.size() + 3) << "no none inside the take";
    const std::vector<ReadPage> read = readOggPages(joined(pages));
    ASSERT_EQ(read.size(), pages.size());
    // 25 whole frames, the unfinished one padded: 26 packets on 3 audio pages.
    EXPECT_EQ(read.size(), 5u);
    EXPECT_TRUE(read.back().endsStream);
    EXPECT_EQ(read.back().granulePosition, 26 * 960);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::idle);
    EXPECT_FALSE(rig.facade->isRecording());
    EXPECT_EQ(CountingOpus::live, 0);
    EXPECT_FALSE(mic->isOpen);
}

TEST_F(Recorder, StopRightAfterStartGivesTheHeadersAndOneSilentPacket)
{
    ASSERT_EQ(start(), RecorderStartOutcome::started);
    ASSERT_TRUE(stop());
    ASSERT_EQ(rig.data.size(), 6u);
    EXPECT_FALSE(rig.data[1]);
    EXPECT_FALSE(rig.data[5]);
    const std::vector<ReadPage> read = readOggPages(joined(rig.pages()));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(read[0].beginsStream);
    EXPECT_TRUE(read[2].endsStream);
    EXPECT_EQ(read[2].packets, 1);
    EXPECT_EQ(read[2].granulePosition, 960);
}

TEST_F(Recorder, AStartIsRefusedWithinTwoSecondsOfTheLastAttemptAndWhileATakeRuns)
{
    ASSERT_EQ(start(), RecorderStartOutcome::started);
    advance(1500ms);
    // Refused, and the facade says so instead of reporting a start.
    EXPECT_EQ(start(), RecorderStartOutcome::throttled);
    EXPECT_TRUE(logs->allText().contains(
        QStringLiteral("[Throttle] Skipping start, attempted too soon after previous")));
    advance(1s);
    EXPECT_EQ(start(), RecorderStartOutcome::alreadyActive);
    EXPECT_EQ(mic->starts, 1) << "a refused start leaves the microphone alone";

    ASSERT_TRUE(stop());
    EXPECT_EQ(start(), RecorderStartOutcome::throttled) << "the refused attempt counts too";
    advance(2s);
    EXPECT_EQ(start(), RecorderStartOutcome::started);
    EXPECT_EQ(mic->starts, 2);
}

TEST_F(Recorder, AFailedCaptureStartLeavesTheRecorderIdleAndCountsAsAnAttempt)
{
    mic->startFailure = audioFailure(QStringLiteral("no device"));
    const Result<RecorderStartOutcome> first = start();
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().message, QStringLiteral("no device"));
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::idle);
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("[Record] Streaming recording error")));

    mic->startFailure.reset();
    advance(1500ms);
    EXPECT_EQ(start(), RecorderStartOutcome::throttled);
}

TEST(RecorderWithoutCodec, AMissingLibraryNeverOpensTheMicrophone)
{
    CountingOpus::reset();
    VirtualClock clock;
    int loads = 0;
    auto library = std::make_shared<OpusLibrary>([&loads]() -> Result<OpusApi> {
        ++loads;
        return loadOpusLibrary({QStringLiteral("/nonexistent/libopus.so")});
    });
    auto mic = std::make_shared<FakeMicrophone>();
    AudioRig rig(clock, {.microphone = mic, .opusLibrary = library});

    const Result<RecorderStartOutcome> started =
        settled(rig.facade->startRecording(AudioFile::getRecorderSettings()), clock);
    ASSERT_FALSE(started);
    EXPECT_TRUE(started.error().message.startsWith(
        QStringLiteral("Could not load the opus dynamic library.")));
    EXPECT_EQ(mic->starts, 0);
    EXPECT_FALSE(mic->isOpen);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::idle);
    EXPECT_FALSE(rig.facade->isRecording());

    // The library is looked for again at the next start.
    clock.advance(3s);
    EXPECT_FALSE(settled(rig.facade->startRecording(AudioFile::getRecorderSettings()), clock));
    EXPECT_EQ(loads, 2);
}

TEST_F(Recorder, PauseAndResumeFollowTheStateTableAndPausedTimeIsNotCaptureTime)
{
    struct Step
    {
        const char* name;
        std::function<Result<bool>()> act;
        bool answer;
        RecorderSessionState after;
    };
    const auto pause = [this] { return rig.facade->pauseRecording(); };
    const auto resume = [this] {
        const VoidResult failed = settled(rig.facade->resumeRecording(false), clock);
        return failed ? Result<bool>(failure(*failed)) : Result<bool>(rig.facade->isRecording());
    };
    EXPECT_EQ(pause(), false) << "nothing to pause while idle";
    ASSERT_EQ(start(), RecorderStartOutcome::started);
    advance(1s);
    mic->speak(framesOfSilence(1));
    advance(0ms);
    EXPECT_EQ(rig.recorder->duration(), 1s);

    EXPECT_EQ(rig.recorder->resume(), false) << "not paused";
    EXPECT_EQ(pause(), true);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::paused);
    EXPECT_TRUE(rig.facade->isRecorderPaused());
    EXPECT_TRUE(rig.facade->isRecording()) << "paused counts as recording";
    EXPECT_EQ(pause(), false) << "already paused";

    advance(10s);
    EXPECT_EQ(resume(), true);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::recording);
    advance(1s);
    mic->speak(framesOfSilence(1));
    advance(0ms);
    EXPECT_EQ(rig.recorder->duration(), 2s) << "the ten paused seconds do not count";
    EXPECT_EQ(*events, QStringList({QStringLiteral("mic start"), QStringLiteral("mic pause"),
                                    QStringLiteral("mic resume")}));
}

// After a capture error the facade starts the capture again 300 ms later. A take gets at most
// three such retries, and an error is retried only once the retried capture has delivered 2 s.
TEST_F(Recorder, CaptureErrorsAreRetriedAtMostThreeTimesUnderTheTwoSecondRule)
{
    struct Case
    {
        const char* name;
        // Seconds each retried capture delivers before it breaks down again.
        std::vector<int> secondsBeforeBreaking;
        int captures;
        bool published;
    };
    const std::vector<Case> cases = {
        {"one error, then the capture holds", {}, 2, false},
        {"each retry proves itself: three retries, the fourth error is published",
         {2, 2, 2},
         4,
         true},
        {"a retry that breaks before 2 s is not retried", {1}, 2, true},
        {"the second retry breaks early", {3, 1}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingOpus::reset();
        VirtualClock caseClock;
        auto caseMic = std::make_shared<FakeMicrophone>();
        AudioRig caseRig(caseClock, {.microphone = caseMic});
        const auto advanceCase = [&caseClock](Duration by) {
            caseClock.advance(by);
            testkit::settle(caseClock);
        };
        ASSERT_EQ(
            settled(caseRig.facade->startRecording(AudioFile::getRecorderSettings()), caseClock),
            RecorderStartOutcome::started);
        caseMic->speak(framesOfSilence(2));
        advanceCase(0ms);

        caseMic->breakDown(QStringLiteral("device lost"));
        advanceCase(0ms);
        EXPECT_EQ(caseMic->starts, 1) << "the retry waits 300 ms";
        advanceCase(300ms);
        for (int seconds : c.secondsBeforeBreaking) {
            advanceCase(std::chrono::seconds(seconds));
            caseMic->speak(framesOfSilence(2));
            advanceCase(0ms);
            caseMic->breakDown(QStringLiteral("device lost"));
            advanceCase(300ms);
        }
        advanceCase(5s);

        EXPECT_EQ(caseMic->starts, c.captures);
        EXPECT_EQ(caseRig.recorder->retryCount(), std::min(c.captures - 1, 3));
        EXPECT_EQ(caseRig.errors.size(), c.published ? 1u : 0u);
        if (c.published) {
            EXPECT_EQ(caseRig.errors[0].message, QStringLiteral("device lost"));
            EXPECT_EQ(caseRig.errors[0].reason, RecordingErrorReason::unknown);
        }
        EXPECT_EQ(caseRig.recorder->sessionState(),
                  c.published ? RecorderSessionState::idle : RecorderSessionState::recording);
        // Each retried capture made a new Ogg stream and dropped the old encoder.
        EXPECT_EQ(CountingOpus::created, c.captures);
        EXPECT_EQ(CountingOpus::live, 1);
    }
}

TEST_F(Recorder, ARetriedCaptureStartsANewOggStreamAfterANone)
{
    ASSERT_EQ(start(), RecorderStartOutcome::started);
    mic->speak(framesOfSilence(12));
    advance(0ms);
    const std::size_t before = rig.data.size();
    mic->breakDown(QStringLiteral("device lost"));
    advance(300ms);
    mic->speak(framesOfSilence(1));
    advance(0ms);
    ASSERT_TRUE(stop());

    ASSERT_GT(rig.data.size(), before + 1);
    EXPECT_FALSE(rig.data[before]) << "the retried start resets the data first";
    std::vector<QByteArray> second;
    for (std::size_t i = before + 1; i + 1 < rig.data.size(); ++i) {
        second.push_back(*rig.data[i]);
    }
    const std::vector<ReadPage> read = readOggPages(joined(second));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(read[0].beginsStream);
    EXPECT_EQ(read[0].sequenceNumber, 0);
    EXPECT_TRUE(read[2].endsStream);
    const std::vector<QByteArray> all = rig.pages();
    const std::vector<ReadPage> first =
        readOggPages(joined(std::vector<QByteArray>(all.begin(), all.begin() + 3)));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FALSE(first[2].endsStream) << "the interrupted stream gets no end page";
    EXPECT_NE(first[0].serialNumber, read[0].serialNumber);
}

} // namespace
