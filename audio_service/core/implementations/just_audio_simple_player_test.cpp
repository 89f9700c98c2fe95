// The simple player on a real libmpv with the null audio output: sounds play to their end, the
// controls, the refusals, and the engine locked down (no scripts, no downloader, no foreign
// protocols, no token in its log lines).
#include "audio_service/core/implementations/just_audio_simple_player.h"
#include "audio_service/models/audio_failure.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "platform/testkit/test_support.h"
#include "utils/recording_log_tree.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

template <typename T> QCoro::Task<void> keepResult(QCoro::Task<T> task, std::optional<T>* into)
{
    into->emplace(co_await std::move(task));
}

// Waits in real time (the engine plays in real time) for `task`, at most 20 s.
template <typename T> std::optional<T> finish(QCoro::Task<T> task)
{
    std::optional<T> result;
    QCoro::Task<void> runner = keepResult(std::move(task), &result);
    EXPECT_TRUE(testkit::waitUntil([&result] { return result.has_value(); }, 20s));
    return result;
}

QCoro::Task<void> markFinished(QCoro::Task<void> task, bool* finished)
{
    co_await std::move(task);
    *finished = true;
}

class SimplePlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        auto made =
            JustAudioSimplePlayer::create({.audioOutput = QStringLiteral("null")}, folder.path());
        ASSERT_TRUE(made) << made.error().message.toStdString();
        player = *made;
    }
    void TearDown() override { LogTree::uprootAll(); }

    QString soundFile(const QString& name, double seconds)
    {
        const QString path = folder.file(name);
        EXPECT_TRUE(writeFile(path, wavFileOf(voiceLikePcm(qsizetype(seconds * kTestSampleRate)))));
        return path;
    }
    bool waitForState(ProcessingState processing, bool playing)
    {
        return testkit::waitUntil([&] {
            return player->engine().state() ==
                   PlayerState{.playing = playing, .processingState = processing};
        });
    }

    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    testkit::TempFolder folder;
    std::shared_ptr<JustAudioSimplePlayer> player;
};

TEST_F(SimplePlayer, PlaysAFileToItsEnd)
{
    const QString path = soundFile(QStringLiteral("short.wav"), 0.4);
    std::vector<bool> playing;
    std::vector<std::optional<Duration>> durations;
    Subscription playingWatch =
        player->playingStream().listen([&playing](bool value) { playing.push_back(value); });
    Subscription durationWatch = player->durationController().listen(
        [&durations](const std::optional<Duration>& value) { durations.push_back(value); });

    const std::optional<VoidResult> played = finish(player->playFilePath(path));
    ASSERT_TRUE(played);
    EXPECT_FALSE(*played);
    EXPECT_EQ(player->engine().state().processingState, ProcessingState::completed);
    testkit::drainEvents();
    EXPECT_EQ(playing, std::vector<bool>({false, true, false}));
    ASSERT_FALSE(durations.empty());
    ASSERT_TRUE(durations.back());
    EXPECT_NEAR(double(durations.back()->count()), 400000.0, 25000.0);

    // A finished sound starts again from the top when "paused", and ends again.
    std::vector<PlayerState> states;
    Subscription stateWatch = player->engine().stateStream().listen(
        [&states](const PlayerState& state) { states.push_back(state); });
    std::optional<VoidResult> toggled = finish(player->pause());
    ASSERT_TRUE(toggled);
    const PlayerState replaying{.playing = true, .processingState = ProcessingState::ready};
    const PlayerState ended{.playing = false, .processingState = ProcessingState::completed};
    EXPECT_TRUE(testkit::waitUntil([&] {
        const auto again = std::find(states.begin(), states.end(), replaying);
        return again != states.end() && std::find(again, states.end(), ended) != states.end();
    })) <<
        [&states] {
            std::string text;
            for (const PlayerState& s : states) {
                text += (s.playing ? "playing " : "still ") +
                        toString(s.processingState).toStdString() + "; ";
            }
            return text;
        }();
}

TEST_F(SimplePlayer, StopWithAnotherPathLeavesTheSoundPlaying)
{
    const QString path = soundFile(QStringLiteral("long.wav"), 3);
    bool finished = false;
    QCoro::Task<void> play = markFinished(
        [](std::shared_ptr<JustAudioSimplePlayer> p, QString f) -> QCoro::Task<void> {
            co_await p->playFilePath(f);
        }(player, path),
        &finished);
    ASSERT_TRUE(waitForState(ProcessingState::ready, true));

    ASSERT_TRUE(finish(player->stop(folder.file(QStringLiteral("other.wav")))));
    testkit::drainEvents();
    EXPECT_TRUE(player->engine().playing());

    ASSERT_TRUE(finish(player->pause()));
    EXPECT_TRUE(waitForState(ProcessingState::ready, false));
    ASSERT_TRUE(finish(player->stop(path)));
    EXPECT_TRUE(waitForState(ProcessingState::idle, false));
    EXPECT_FALSE(finished) << "a stopped sound's play waits for the next end";
}

TEST_F(SimplePlayer, RefusalsAndFailures)
{
    // An Opus stream is not the simple player's: refused at once, without a log line.
    const std::optional<VoidResult> opus = finish(
        player->playAudioSource(opusAudioSource(QUrl(QStringLiteral("https://a.test/x.opus")))));
    ASSERT_TRUE(opus && *opus);
    ASSERT_TRUE(playerExceptionOf(**opus));
    EXPECT_EQ(playerExceptionOf(**opus)->message(), QStringLiteral("Invalid audio source"));
    EXPECT_FALSE(logs->allText().contains(QStringLiteral("Invalid audio source")));

    // A missing file fails its caller; a missing asset is only logged.
    const std::optional<VoidResult> file =
        finish(player->playFilePath(folder.file(QStringLiteral("missing.wav"))));
    ASSERT_TRUE(file && *file);
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("[SetAudioSource] Error playing asset")));
    logs->clear();
    bool assetDone = false;
    QCoro::Task<void> asset =
        markFinished(player->playAsset(QStringLiteral("audio_effects/none.wav")), &assetDone);
    EXPECT_TRUE(testkit::waitUntil([&assetDone] { return assetDone; }));
    EXPECT_TRUE(logs->allText().contains(QStringLiteral("[SetAudioSource] Error playing asset")));
}

TEST_F(SimplePlayer, AnAssetPlaysFromTheAssetsFolder)
{
    QDir(folder.path()).mkpath(QStringLiteral("assets/audio_effects"));
    soundFile(QStringLiteral("assets/audio_effects/message_sent.wav"), 0.2);
    bool done = false;
    QCoro::Task<void> asset = markFinished(
        player->playAsset(QStringLiteral("assets/audio_effects/message_sent.wav")), &done);
    EXPECT_TRUE(testkit::waitUntil([&done] { return done; }));
    EXPECT_EQ(player->engine().state().processingState, ProcessingState::completed);
    EXPECT_FALSE(logs->allText().contains(QStringLiteral("Error playing asset")));
}

TEST_F(SimplePlayer, TheEngineIsLockedDown)
{
    const MpvPlayer& engine = player->engine();
    EXPECT_EQ(engine.property("ytdl"), QStringLiteral("no"));
    EXPECT_EQ(engine.property("load-scripts"), QStringLiteral("no"));
    EXPECT_EQ(engine.property("config"), QStringLiteral("no"));
    EXPECT_EQ(engine.property("ao"), QStringLiteral("null"));
    for (const char* option : {"stream-lavf-o", "demuxer-lavf-o"}) {
        EXPECT_EQ(engine.property(option),
                  QStringLiteral("protocol_whitelist=file,http,https,tcp,tls,crypto"))
            << option;
    }

    struct Address
    {
        const char* url;
        bool allowed;
    };
    for (const Address& a : std::initializer_list<Address>{
             {"https://media.test/a.mp3", true},
             {"http://media.test/a.m3u8", true},
             {"file:///tmp/a.wav", true},
             {"ftp://media.test/a.mp3", false},
             {"smb://share/a.mp3", false},
             {"av://lavfi:sine", false},
             {"edl://a.mp3", false},
             {"ytdl://watch", false},
             {"https:///no-host.mp3", false},
         }) {
        EXPECT_EQ(MpvPlayer::isAllowedAddress(QUrl(QString::fromUtf8(a.url))), a.allowed) << a.url;
    }
    const std::optional<VoidResult> refused = finish(
        player->playAudioSource(progressiveAudioSource(QUrl(QStringLiteral("av://lavfi:sine")))));
    ASSERT_TRUE(refused && *refused);
    EXPECT_TRUE((*refused)->message.startsWith(QStringLiteral("Unsupported audio address")));
}

TEST_F(SimplePlayer, TheEngineLogsNoToken)
{
    // A port nobody listens on: the engine fails to open the address and says so in its log.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/audio/m1/a1.mp3?hvtoken=S3CRET-T0KEN").arg(port));
    const std::optional<VoidResult> failed =
        finish(player->playAudioSource(progressiveAudioSource(url)));
    ASSERT_TRUE(failed && *failed);
    testkit::drainEvents();
    const QString text = logs->allText();
    EXPECT_TRUE(text.contains(QStringLiteral("[mpv/"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("S3CRET-T0KEN"))) << text.toStdString();
}

} // namespace
