// The native live Opus backend over stand-in channels (this platform has no native side): the
// methods it sends, its reading of the native events, the failure of an open and the 8 s wait.
#include "audio_service/core/implementations/native_opus_audio_player.h"
#include "audio_service/core/live_stream_backend.h"
#include "audio_service/models/audio_failure.h"
#include "audio_service/tests/audio_rig_fixture.h"
#include "audio_service/tests/fake_live_opus_channel_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

class NativeOpusBackend : public ::testing::Test
{
protected:
    AudioSourcePtr source =
        progressiveAudioSource(QUrl(QStringLiteral("https://media.example/m/a/stream.opus")));
    VirtualClock clock;
    std::shared_ptr<FakeLiveOpusChannel> channel = std::make_shared<FakeLiveOpusChannel>();
    NativeOpusAudioPlayer player{channel, clock};
    bool ended = false;
    Subscription endedWatch = player.liveStreamEndedStream().listen([this](bool e) { ended = e; });
};

TEST_F(NativeOpusBackend, OpensReadsEventsAndPlays)
{
    ASSERT_TRUE(settled(player.setAudioSource(source, 1500ms, true, true), clock));
    ASSERT_EQ(channel->calls.size(), 1u);
    EXPECT_EQ(channel->calls[0].second.value(QStringLiteral("positionMs")).toLongLong(), 1500);
    EXPECT_EQ(player.state(),
              (PlayerState{.playing = false, .processingState = ProcessingState::ready}));

    ASSERT_FALSE(settled(player.play(), clock));
    struct Case
    {
        QVariant event;
        ProcessingState processing;
        Duration position;
        Duration buffered;
        bool ended;
    };
    const std::vector<Case> cases = {
        {QVariantMap{{QStringLiteral("processing"), QStringLiteral("buffering")},
                     {QStringLiteral("positionMs"), 2000},
                     {QStringLiteral("bufferedMs"), 2100}},
         ProcessingState::buffering, 2000ms, 2100ms, false},
        {QVariantMap{{QStringLiteral("processing"), QStringLiteral("ready")},
                     {QStringLiteral("positionMs"), 2500},
                     {QStringLiteral("bufferedMs"), 4000},
                     {QStringLiteral("ended"), true}},
         ProcessingState::ready, 2500ms, 4000ms, true},
        // Idle and unknown states, and what is not a map, change nothing.
        {QVariantMap{{QStringLiteral("processing"), QStringLiteral("idle")},
                     {QStringLiteral("positionMs"), 1}},
         ProcessingState::ready, 2500ms, 4000ms, true},
        {QVariantMap{{QStringLiteral("processing"), QStringLiteral("paused")}},
         ProcessingState::ready, 2500ms, 4000ms, true},
        {QVariant(QStringLiteral("completed")), ProcessingState::ready, 2500ms, 4000ms, true},
        {QVariantMap{{QStringLiteral("processing"), QStringLiteral("completed")}},
         ProcessingState::completed, 0ms, 0ms, false},
    };
    for (const Case& c : cases) {
        channel->send(c.event);
        testkit::settle(clock);
        EXPECT_EQ(player.state().processingState, c.processing) << c.event.toString().toStdString();
        EXPECT_EQ(player.position(), c.position);
        EXPECT_EQ(player.bufferedPosition(), c.buffered);
        EXPECT_EQ(player.duration(), c.buffered);
        EXPECT_EQ(ended, c.ended);
    }
    // After the end, play again turns completed into ready first.
    ASSERT_FALSE(settled(player.play(), clock));
    EXPECT_EQ(player.state(),
              (PlayerState{.playing = true, .processingState = ProcessingState::ready}));
    EXPECT_EQ(channel->methods(), QStringList({QStringLiteral("open"), QStringLiteral("play"),
                                               QStringLiteral("play")}));
}

TEST_F(NativeOpusBackend, AFailedOpenSaysTheNativeCodeAndLeavesNothingLoaded)
{
    channel->failures[QStringLiteral("open")] = {QStringLiteral("OPEN_FAILED"),
                                                 QStringLiteral("no such stream")};
    auto failed = settled(player.setAudioSource(source, std::nullopt, true, true), clock);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, QStringLiteral("OPEN_FAILED: no such stream"));
    EXPECT_NE(playerExceptionOf(failed.error()), nullptr);
    EXPECT_EQ(player.audioSource(), nullptr);
    EXPECT_EQ(player.state().processingState, ProcessingState::idle);
}

TEST_F(NativeOpusBackend, AnOpenUnansweredFor8SecondsCountsAsOpenedAndASeekWhileIdleWaits)
{
    channel->holdOpen = true;
    std::optional<Result<std::optional<Duration>>> loaded;
    QCoro::Task<void> loading =
        [](NativeOpusAudioPlayer* player, AudioSourcePtr source,
           std::optional<Result<std::optional<Duration>>>* into) -> QCoro::Task<void> {
        into->emplace(co_await player->setAudioSource(source, std::nullopt, true, true));
    }(&player, source, &loaded);
    testkit::settle(clock);
    EXPECT_FALSE(loaded);
    clock.advance(8s);
    testkit::settle(clock);
    ASSERT_TRUE(loaded && *loaded);
    EXPECT_EQ(player.state().processingState, ProcessingState::ready);

    ASSERT_FALSE(settled(player.stop(), clock));
    ASSERT_FALSE(settled(player.seek(3s), clock));
    EXPECT_EQ(player.position(), 3s);
    EXPECT_FALSE(channel->methods().contains(QStringLiteral("seek")));
    channel->held.complete();
    ASSERT_FALSE(settled(player.play(), clock));
    // The play opened again at the position sought while idle.
    EXPECT_EQ(channel->calls.back().first, QStringLiteral("play"));
    EXPECT_EQ(channel->calls[channel->calls.size() - 2]
                  .second.value(QStringLiteral("positionMs"))
                  .toLongLong(),
              3000);
}

TEST(LiveBackendChoice, ThisPlatformPlaysOpusOnLibmpvAndHasNoNativeSide)
{
    EXPECT_EQ(currentLiveStreamBackend(), LiveStreamBackend::mediaKitOpus);
    EXPECT_TRUE(playbackFormatsFor(currentLiveStreamBackend()).contains(PlaybackFormat::opus));
    EXPECT_FALSE(playbackFormatsFor(LiveStreamBackend::unsupported).contains(PlaybackFormat::opus));
    VirtualClock clock;
    auto made = settled(liveFactoryFor(LiveStreamBackend::nativeOpus, {}, clock)(), clock);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.error().message,
              QStringLiteral("Opus streams are not supported on this platform"));
}

} // namespace
