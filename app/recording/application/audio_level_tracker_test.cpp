// The level classifier, the waveform and the duration display.
#include "app/recording/application/audio_level_tracker.h"
#include "app/recording/application/cubit/audio_wave_cubit.h"
#include "app/recording/application/cubit/recording_duration_cubit.h"
#include "app/recording/application/recording_manager_fixture.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

using namespace ondrel;
using namespace ondrel::recording_testing;
using namespace std::chrono_literals;

namespace {

struct LevelCase
{
    const char* name;
    // One level every 100 ms of a take that is already 2 s long.
    std::vector<double> levels;
    // The state answered for the last level.
    AudioLevelState last;
    // A state that must never be answered.
    std::optional<AudioLevelState> never = {};
};

std::vector<double> repeated(double level, int count, std::vector<double> before = {})
{
    before.insert(before.end(), std::size_t(count), level);
    return before;
}

TEST(AudioLevelTracker, ClassifiesTheLevelOfTheTake)
{
    std::vector<double> changingAtTop;
    for (int i = 0; i < 30; ++i) {
        changingAtTop.push_back(i % 2 == 0 ? 0.0 : 0.5);
    }
    const std::vector<LevelCase> cases{
        {"silence 5 s after the voice is still voice", repeated(-50, 50, {-20}),
         AudioLevelState::voice},
        {"silence 6 s after the voice is no voice", repeated(-50, 60, {-20}),
         AudioLevelState::noVoice},
        {"a level stuck at -95 dB for more than 1 s is a dead input", repeated(-95, 12),
         AudioLevelState::noAudio},
        {"stuck at -95 dB for 1 s is not yet", repeated(-95, 11), AudioLevelState::voice},
        {"a level stuck at -60 dB is silence, never a dead input", repeated(-60, 70),
         AudioLevelState::noVoice, AudioLevelState::noAudio},
        {"levels at the top that change are never a dead input", changingAtTop,
         AudioLevelState::voice, AudioLevelState::noAudio},
        {"a level held at 0 dB for more than 1 s is", repeated(0, 12), AudioLevelState::noAudio},
        {"exactly -30 dB counts neither as voice nor as silence", repeated(-30, 80, {-20}),
         AudioLevelState::voice},
    };
    for (const LevelCase& c : cases) {
        VirtualClock clock;
        AudioLevelTracker tracker(clock);
        AudioLevelState state = AudioLevelState::voice;
        for (double level : c.levels) {
            state = tracker.trackAudioLevel(2s, level);
            if (c.never) {
                EXPECT_NE(state, *c.never) << c.name;
            }
            clock.advance(100ms);
        }
        EXPECT_EQ(state, c.last) << c.name;
    }
}

TEST(AudioLevelTracker, TheFirstSecondOfATakeIsAlwaysVoice)
{
    VirtualClock clock;
    AudioLevelTracker tracker(clock);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(tracker.trackAudioLevel(900ms, -160), AudioLevelState::voice);
        clock.advance(1s);
    }
    EXPECT_EQ(tracker.trackAudioLevel(1s, -160), AudioLevelState::noAudio);
}

TEST(AudioLevelTracker, TheSnapshotHoldsTheLastEightLevelsOldestFirst)
{
    VirtualClock clock;
    AudioLevelTracker tracker(clock);
    for (int i = 0; i < 10; ++i) {
        tracker.trackAudioLevel(2s, -160 + 16 * i);
    }
    const std::vector<double> snapshot = tracker.getWaveformSnapshot();
    ASSERT_EQ(snapshot.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(snapshot[std::size_t(i)], (i + 2) / 10.0, 1e-9) << i;
    }
    tracker.trackAudioLevel(2s, 20);
    EXPECT_EQ(tracker.getWaveformSnapshot().back(), 1.0);
    tracker.reset();
    EXPECT_EQ(tracker.getWaveformSnapshot(), std::vector<double>(8, 0.0));
}

TEST(RecordingDuration, DisplayText)
{
    const std::vector<std::pair<std::optional<std::chrono::microseconds>, QString>> cases{
        {std::nullopt, QStringLiteral("--:--")}, {0s, QStringLiteral("00:00")},
        {59999ms, QStringLiteral("00:59")},      {65900ms, QStringLiteral("01:05")},
        {100min, QStringLiteral("100:00")},
    };
    for (const auto& [duration, text] : cases) {
        EXPECT_EQ(formatRecordingDuration(duration), text) << text.toStdString();
    }
}

TEST(RecordingDuration, TheControllerChangesOncePerWholeSecond)
{
    VirtualClock clock;
    RecordingDurationTracker tracker;
    RecordingDurationCubit cubit(tracker);
    std::vector<QString> shown;
    Subscription watching = cubit.stream().listen(
        [&](const RecordingDurationState& state) { shown.push_back(state.formatted()); });
    testkit::settle(clock);
    for (auto duration : {1200ms, 1900ms, 2000ms}) {
        tracker.update(duration);
        testkit::settle(clock);
    }
    tracker.reset();
    tracker.reset();
    testkit::settle(clock);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("--:--"), QStringLiteral("00:01"),
                                           QStringLiteral("00:02"), QStringLiteral("--:--")}));
    EXPECT_EQ(tracker.latest(), std::nullopt);
}

// A WAV of three known parts: a tone peaking at -20 dB, one at -40 dB, then silence.
class WaveformTest : public RecordingManagerTest
{
protected:
    static constexpr double kPart = 1.5;

    QByteArray spokenPcm() const override
    {
        const qsizetype part = qsizetype(kPart * audio::testing::kTestSampleRate);
        QByteArray pcm(3 * part * 2, '\0');
        for (qsizetype i = 0; i < 2 * part; ++i) {
            const double peak = i < part ? 0.1 : 0.01;
            const double value = peak * std::sin(2 * std::numbers::pi * 440 * double(i) /
                                                 audio::testing::kTestSampleRate);
            qToLittleEndian<qint16>(qint16(std::lround(value * 32768)), pcm.data() + 2 * i);
        }
        return pcm;
    }
};

TEST_F(WaveformTest, TheWaveformFollowsTheLevelOfAKnownSignal)
{
    AudioLevelTracker tracker(clock);
    AudioWaveCubit wave(*manager, tracker, clock);
    int published = 0;
    Subscription watching = wave.stream().listen([&](const std::vector<double>&) { ++published; });
    const PendingMessage message = newMessage();
    ASSERT_EQ(startTake(message), RecordingManagerError::none);

    const auto expectFlat = [&](double expected, const char* part) {
        const std::vector<double>& bars = wave.state();
        ASSERT_EQ(bars.size(), 8u) << part;
        for (double bar : bars) {
            EXPECT_NEAR(bar, expected, 0.002) << part;
        }
    };
    speak(1300ms);
    expectFlat((160 - 20) / 160.0, "the -20 dB tone");
    speak(1500ms);
    expectFlat((160 - 40) / 160.0, "the -40 dB tone");

    // Paused, the waveform lies flat; it follows the signal again once resumed.
    auto paused = std::make_shared<bool>(false);
    runDetached(keepVoid(manager->pause(), paused), QStringLiteral("pause"));
    ASSERT_TRUE(until([&] { return *paused && manager->isPaused(); }));
    speak(500ms);
    expectFlat(0.0, "paused");
    auto resumed = std::make_shared<std::optional<RecordingManagerError>>();
    runDetached(keep(manager->resume(), resumed), QStringLiteral("resume"));
    ASSERT_TRUE(until([&] { return resumed->has_value(); }));
    EXPECT_EQ(**resumed, RecordingManagerError::none);

    // Progress comes every 50 ms; the waveform at most every 100 ms.
    const int before = published;
    speak(1500ms);
    expectFlat(0.0, "silence");
    EXPECT_LE(published - before, 15 + 1);
    EXPECT_GE(published - before, 3);
    wave.close();
}

} // namespace
