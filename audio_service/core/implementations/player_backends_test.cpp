// What the backends decide by themselves, without a stream to play: the live backend's reading
// of the demuxer's end-of-input report, and the progressive backend's idle state before the
// first play and its test for a completion reported at the very start of an HLS message.
#include "audio_service/core/implementations/just_audio_player.h"
#include "audio_service/core/implementations/media_kit_audio_player.h"
#include "audio_service/tests/audio_rig_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

TEST(LiveBackend, DemuxerEndOfInputOnlyFromAnObjectWithEofTrue)
{
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"eof":true,"fw-bytes":0})", true},
        {R"({"eof":false})", false},
        {R"({"cache-end":12.5})", false},
        {R"({"eof":"true"})", false},
        {R"([{"eof":true}])", false},
        {"true", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& [text, ended] : cases) {
        EXPECT_EQ(MediaKitAudioPlayer::demuxerReachedEnd(QString::fromUtf8(text)), ended) << text;
    }
}

class ProgressiveBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto made = JustAudioPlayer::create({.audioOutput = QStringLiteral("null")});
        ASSERT_TRUE(made) << made.error().message.toStdString();
        player = *made;
    }
    void load(const AudioSourcePtr& source)
    {
        ASSERT_TRUE(settled(player->setAudioSource(source, std::nullopt, true, true), clock));
    }

    VirtualClock clock;
    std::shared_ptr<JustAudioPlayer> player;
};

TEST_F(ProgressiveBackend, ALoadedSourceWaitsIdleForThePlay)
{
    load(progressiveAudioSource(QUrl(QStringLiteral("http://127.0.0.1:9/never-fetched.ogg"))));
    EXPECT_TRUE(player->isExpectedPrePlayIdleState());
    EXPECT_EQ(player->state().processingState, ProcessingState::idle);
    EXPECT_EQ(player->duration(), Duration::zero());
}

TEST_F(ProgressiveBackend, AnEarlyCompletionIsSpuriousOnlyForAnHlsMessageLongerThanASecond)
{
    // Before the first play the engine is at 0 with no length.
    load(hlsAudioSource(QUrl(QStringLiteral("http://127.0.0.1:9/stream.m3u8"))));
    EXPECT_TRUE(player->isSpuriousEarlyPlaybackComplete(1001ms));
    EXPECT_FALSE(player->isSpuriousEarlyPlaybackComplete(1000ms));
    EXPECT_FALSE(player->isSpuriousEarlyPlaybackComplete(1000999us));

    load(progressiveAudioSource(QUrl(QStringLiteral("http://127.0.0.1:9/audio.ogg"))));
    EXPECT_FALSE(player->isSpuriousEarlyPlaybackComplete(5s));
}

TEST_F(ProgressiveBackend, ASpeedPreparedForTheNextLoadReachesTheEngineThen)
{
    ASSERT_FALSE(settled(player->prepareLoadedSourceSpeed(1.5), clock));
    EXPECT_EQ(player->speed(), 1.5);
    EXPECT_EQ(player->engine().rate(), 1.0);
    load(progressiveAudioSource(QUrl(QStringLiteral("http://127.0.0.1:9/audio.ogg"))));
    EXPECT_EQ(player->engine().rate(), 1.5);
}

} // namespace
