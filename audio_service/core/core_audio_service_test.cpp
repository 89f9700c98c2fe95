// The facade's own rules: recording and playback exclude each other, a stream takes over from
// the simple player, the log lines around the player (masked), and the session's refusals.
#include "audio_service/core/core_audio_service.h"
#include "audio_service/tests/audio_rig_fixture.h"
#include "audio_service/tests/fake_microphone_fixture.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "platform/testkit/qt_printing_fixture.h"
#include "platform/testkit/test_support.h"
#include "utils/recording_log_tree.h"
#include "utils/secret_masking.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

// A session that may refuse, to reach the paths this platform's session never takes.
class ScriptedSession final : public AudioSessionServiceInterface
{
public:
    QCoro::Task<bool> check() override
    {
        ++checks;
        co_return usable;
    }
    QCoro::Task<void> configure() override { co_return; }
    Stream<bool> becomingNoisyStream() override { return noisy.stream(); }
    Stream<AudioSessionInterruption> interruptionStream() override
    {
        return interruptions.stream();
    }

    bool usable = true;
    int checks = 0;
    Subject<bool> noisy;
    Subject<AudioSessionInterruption> interruptions;
};

class Facade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CountingOpus::reset();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
    }
    void TearDown() override { LogTree::uprootAll(); }

    CoreAudioService& facade() { return *rig.facade; }
    void startTake()
    {
        ASSERT_EQ(settled(facade().startRecording(AudioFile::getRecorderSettings()), clock),
                  RecorderStartOutcome::started);
    }
    QStringList lines() const
    {
        QStringList out;
        for (const LogLine& line : logs->lines()) {
            if (line.tag == QStringLiteral("CoreAudioService")) {
                out.append(line.message);
            }
        }
        return out;
    }

    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    VirtualClock clock;
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    std::shared_ptr<FakeMicrophone> mic = std::make_shared<FakeMicrophone>(events);
    std::shared_ptr<ScriptedSession> session = std::make_shared<ScriptedSession>();
    AudioRig rig{clock, {.microphone = mic, .events = events, .session = session}};
};

TEST_F(Facade, ATakeStopsAPlayingMessageFirst)
{
    rig.mainPlayer->setPlaying(true);
    testkit::settle(clock);
    EXPECT_TRUE(facade().isPlaybackActive());
    startTake();
    EXPECT_EQ(*events, QStringList({QStringLiteral("player stop"), QStringLiteral("mic start")}));
    EXPECT_FALSE(facade().isPlaybackActive());

    // Resuming without configuring the session: the player stops, the session is not asked.
    ASSERT_EQ(facade().pauseRecording(), true);
    rig.mainPlayer->setPlaying(true);
    events->clear();
    EXPECT_FALSE(settled(facade().resumeRecording(false), clock));
    EXPECT_EQ(*events, QStringList({QStringLiteral("player stop"), QStringLiteral("mic resume")}));
    EXPECT_EQ(session->checks, 0);
}

TEST_F(Facade, NothingLoadsOrPlaysWhileATakeRunsPausedOrNot)
{
    startTake();
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "recording");
        if (paused) {
            ASSERT_EQ(facade().pauseRecording(), true);
        }
        events->clear();
        logs->clear();
        const auto loaded = settled(
            facade().setPlayerAudioSource(
                progressiveAudioSource(QUrl(QStringLiteral("https://media.test/a.mp3"))), 0ms),
            clock);
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(*loaded);
        EXPECT_FALSE(settled(facade().play(), clock));
        EXPECT_TRUE(events->isEmpty()) << events->join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(lines(), QStringList({QStringLiteral("[SetPlayerAudioSource] Cannot play while "
                                                       "recording."),
                                        QStringLiteral("[Play] Cannot play while recording.")}));
    }
}

TEST_F(Facade, LoadingLogsTheSourceCutAndMasked)
{
    QString uri = QStringLiteral("https://media.test/audio/m1/a1.mp3?hvtoken=S3CRET&x=");
    uri += QString(200 - uri.size(), QLatin1Char('y'));
    const auto loaded = settled(
        facade().setPlayerAudioSource(progressiveAudioSource(QUrl(uri)), 1500ms, true), clock);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, std::optional<Duration>(12s));

    const QString described = maskUrl(uri).left(180) + QStringLiteral("...");
    EXPECT_EQ(
        lines(),
        QStringList({QStringLiteral("[SetPlayerAudioSource] source=type=ProgressiveAudioSource"
                                    ", uri=") +
                         described +
                         QStringLiteral(", headers=none initialPosition=1500ms "
                                        "preload=true resetPlayer=true followLive=true"),
                     QStringLiteral("[SetPlayerAudioSource] Completed duration=12000ms "
                                    "state=ProcessingState.idle/false")}));
    EXPECT_FALSE(logs->allText().contains(QStringLiteral("S3CRET")));
    EXPECT_EQ(*events, QStringList({QStringLiteral("player followLive true"),
                                    QStringLiteral("player load ProgressiveAudioSource")}));
}

TEST_F(Facade, PlayWithoutArgumentsUsesThePlayersPositionAndSpeed)
{
    ASSERT_FALSE(settled(facade().seekPlayer(4s), clock));
    ASSERT_FALSE(settled(facade().setPlayerSpeed(1.5), clock));
    events->clear();
    logs->clear();
    EXPECT_FALSE(settled(facade().play(), clock));
    EXPECT_EQ(*events, QStringList({QStringLiteral("player playFrom 4000ms x1.5")}));
    EXPECT_EQ(lines().value(0), QStringLiteral("[Play] Invoking audio player play with "
                                               "state=ProcessingState.idle/false "
                                               "initialPosition=4000ms speed=1.5"));
    EXPECT_TRUE(facade().isPlaybackActive());
    EXPECT_TRUE(facade().canPlay());
}

TEST_F(Facade, AStreamTakesOverFromTheSimplePlayerAFinishedFileDoesNot)
{
    testkit::TempFolder folder;
    const QString path = folder.file(QStringLiteral("preview.wav"));
    ASSERT_TRUE(writeFile(path, wavFileOf(voiceLikePcm(kTestSampleRate * 5))));
    const MpvPlayer& simple = rig.simplePlayer->engine();
    const PlayerState sounding{.playing = true, .processingState = ProcessingState::ready};

    struct Case
    {
        AudioSourcePtr source;
        bool stopsTheSimplePlayer;
    };
    for (const Case& c :
         {Case{progressiveAudioSource(QUrl(QStringLiteral("https://m.test/a.mp3"))), false},
          Case{hlsAudioSource(QUrl(QStringLiteral("https://m.test/a.m3u8"))), true},
          Case{opusAudioSource(QUrl(QStringLiteral("https://m.test/a.opus"))), true}}) {
        SCOPED_TRACE(c.source->kindName().toStdString());
        QCoro::Task<VoidResult> preview = facade().simplePlayFilePath(path);
        ASSERT_TRUE(testkit::waitUntil([&] { return simple.state() == sounding; }));
        ASSERT_TRUE(settled(facade().setPlayerAudioSource(c.source, 0ms), clock));
        testkit::drainEvents();
        EXPECT_EQ(simple.state() == sounding, !c.stopsTheSimplePlayer);
        ASSERT_FALSE(settled(facade().stopSimplePlayer(), clock));
    }
}

TEST_F(Facade, ASessionThatRefusesStopsAResumeAndARetry)
{
    startTake();
    ASSERT_EQ(facade().pauseRecording(), true);
    session->usable = false;
    const VoidResult refused = settled(facade().resumeRecording(true), clock);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, QStringLiteral("Cant enable audio session"));
    EXPECT_TRUE(facade().isRecorderPaused());

    // A capture error is retried only if the session can be used.
    session->usable = true;
    EXPECT_FALSE(settled(facade().resumeRecording(true), clock));
    session->usable = false;
    mic->breakDown(QStringLiteral("device lost"));
    clock.advance(1s);
    testkit::settle(clock);
    EXPECT_EQ(mic->starts, 1);
    EXPECT_EQ(session->checks, 3);
    EXPECT_EQ(rig.recorder->sessionState(), RecorderSessionState::recording)
        << "the recorder keeps the state it had when the capture failed";
}

TEST_F(Facade, TheOutputGoingAwayPausesTheTakeAndThePlayer)
{
    startTake();
    events->clear();
    session->noisy.add(true);
    testkit::settle(clock);
    EXPECT_EQ(*events, QStringList({QStringLiteral("mic pause"), QStringLiteral("player pause")}));
    EXPECT_TRUE(facade().isRecorderPaused());
}

} // namespace
