// The player reading messages without audio aloud, on a machine with a voice (an engine the test
// drives) and on one without; the media controls' handler and the playback notice.
#include "app/player/player_manager_adapter.h"
#include "app/player/tts_service/fake_tts_engine_fixture.h"
#include "app/player/tts_service/qt_tts_engine.h"
#include "app/player/tts_service/text_to_speech_service.h"
#include "data/player/integration/queue_run_fixture.h"
#include "data/player/player_manager/converter/audio_service_state_converter.h"

using namespace ondrel;
using namespace ondrel::player_testing;
using namespace ondrel::tts_testing;
using namespace std::chrono_literals;

namespace {

class PlayerSpeech : public QueueRunTest
{
protected:
    void useSpeech(std::shared_ptr<TtsEngine> withEngine)
    {
        tts = std::make_shared<TTSServiceImpl>(TTSServiceImpl::Deps{.engine = std::move(withEngine),
                                                                    .contacts = nullptr,
                                                                    .forwardCreator = {},
                                                                    .logger = nullptr});
        player.reset();
        makePlayer(tts, nullptr);
        skipped = player->skippedUnplayableMessages().listen(
            [this](const Message& m) { skippedIds << m.messageId; });
    }
    // A message of c1 with only its text.
    static Message textOnly(int sequence)
    {
        Message m = inConversation(sequence);
        m.audio.reset();
        return m;
    }

    std::shared_ptr<TTSServiceImpl> tts;
    Subscription skipped;
    QStringList skippedIds;
};

TEST_F(PlayerSpeech, AMessageWithoutAudioIsReadAloudThenTheQueueMovesOn)
{
    auto engine = std::make_shared<FakeTtsEngine>();
    useSpeech(engine);
    write({textOnly(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return engine->spoken().size() == 1; }));
    EXPECT_EQ(engine->spoken(), QStringList{u"speak hello m01"_qs});
    EXPECT_EQ(player->state(), (PlayerManagerState{.playButtonState = PlayButtonState::pause,
                                                   .messageState = MessageState::playing,
                                                   .playing = true}));
    ASSERT_TRUE(until([&] { return finish(store->read(u"m01"_qs))->value().clientHeardMs > 0; }))
        << "read aloud counts as heard, locally";

    // Paused and played again: the text starts again from its beginning.
    finish(player->togglePlayPause());
    EXPECT_EQ(player->state().playButtonState, PlayButtonState::play);
    EXPECT_TRUE(engine->calls.contains(u"pause"_qs));
    finish(player->togglePlayPause());
    EXPECT_EQ(player->state().playButtonState, PlayButtonState::pause);
    EXPECT_EQ(engine->spoken(), (QStringList{u"speak hello m01"_qs, u"speak hello m01"_qs}));
    // The end that follows a pause only clears it; the next end moves on.
    finish(player->pause());
    engine->complete();
    settleAll();
    EXPECT_EQ(selectedId(), u"m01"_qs) << "a completion after a pause does not advance";
    engine->complete();
    ASSERT_TRUE(until([&] { return selectedId() == u"m02"_qs && player->isAudioPlaying(); }));
    EXPECT_TRUE(skippedIds.isEmpty());
}

TEST_F(PlayerSpeech, WithoutAVoiceAMessageWithoutAudioIsPassedOver)
{
    // The engine of a machine without voices.
    useSpeech(std::make_shared<QtTtsEngine>(u"no-such-engine"_qs));
    write({textOnly(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return selectedId() == u"m02"_qs && player->isAudioPlaying(); }));
    EXPECT_EQ(skippedIds, QStringList{u"m01"_qs});
    EXPECT_EQ(loaded(), QStringList{u"m02"_qs});
    EXPECT_TRUE(logged(u"[TTS] No speech engine with a voice"_qs));
}

class MediaControls : public QueueRunTest
{
protected:
    void SetUp() override
    {
        QueueRunTest::SetUp();
        std::weak_ptr<PlayerManager>* target = &weakPlayer;
        handler = std::make_shared<BackgroundPlaybackHandler>(
            [target]() -> QCoro::Task<void> { return stopThrough(*target); });
        player.reset();
        makePlayer(nullptr, handler);
        weakPlayer = player;
    }
    static QCoro::Task<void> stopThrough(std::weak_ptr<PlayerManager> weak)
    {
        if (auto p = weak.lock()) {
            co_await p->stopBackgroundPlayback();
        }
    }

    std::weak_ptr<PlayerManager> weakPlayer;
    std::shared_ptr<BackgroundPlaybackHandler> handler;
};

TEST_F(MediaControls, TheControlsFollowThePlayerAndOnlyStopActs)
{
    write({inConversation(1), inConversation(2)});
    finish(player->startChannelQueue(u"m01"_qs, u"c1"_qs));
    ASSERT_TRUE(until([&] { return player->isAudioPlaying(); }));
    ASSERT_TRUE(handler->mediaItem());
    EXPECT_EQ(handler->mediaItem()->id, u"https://cdn.example.com/m01.mp3"_qs);
    EXPECT_TRUE(handler->playbackState().playing);
    EXPECT_EQ(
        handler->playbackState().controls,
        (QList<MediaControl>{MediaControl::skipToPrevious, MediaControl::rewind,
                             MediaControl::pause, MediaControl::play, MediaControl::skipToNext}));

    finish(handler->stop());
    settleAll();
    EXPECT_FALSE(mainPlayer->state().playing);
    EXPECT_TRUE(handler->queue().isEmpty());
    EXPECT_EQ(handler->playbackState().processingState, MediaProcessingState::idle);
    EXPECT_TRUE(handler->playbackState().controls.isEmpty());
    EXPECT_FALSE(handler->playbackState().playing);
    // The stop is the user's: the end of the message does not move on by itself.
    EXPECT_EQ(selectedId(), u"m01"_qs);
}

TEST_F(MediaControls, TheConverterOffersOnlyPlayWhileLoadingOrRecording)
{
    const AudioServiceStateConverter converter(*facade);
    using P = audio::ProcessingState;
    const QList<MediaControl> all{MediaControl::skipToPrevious, MediaControl::rewind,
                                  MediaControl::play, MediaControl::skipToNext};
    struct Case
    {
        P state;
        MediaProcessingState shown;
        QList<MediaControl> controls;
    };
    for (const Case& c : {Case{P::loading, MediaProcessingState::loading, {MediaControl::play}},
                          Case{P::buffering, MediaProcessingState::buffering, {MediaControl::play}},
                          Case{P::idle, MediaProcessingState::loading, all},
                          Case{P::ready, MediaProcessingState::ready, all},
                          Case{P::completed, MediaProcessingState::completed, all}}) {
        const MediaPlaybackState converted =
            converter.convert({.playing = false, .state = c.state}, clock);
        EXPECT_EQ(converted.processingState, c.shown);
        EXPECT_EQ(converted.controls, c.controls);
        EXPECT_EQ(
            converted.systemActions,
            (QList<MediaSystemAction>{MediaSystemAction::seek, MediaSystemAction::seekForward}));
        EXPECT_EQ(converted.updateTime, clock.now());
    }
    // A live source: its effective speed.
    mainPlayer->setLive({.kind = audio::LiveStreamKind::opus, .effectiveSpeed = 1.3});
    settleAll();
    EXPECT_DOUBLE_EQ(converter.convert({}, clock).speed, 1.3);
}

TEST(PlaybackNotice, TheNoticeUnderThePlayer)
{
    const LiveSpeedNotice capped{LiveSpeedNoticeKind::restricted, 1.5};
    const PlayerManagerState error{.messageState = MessageState::error};
    struct Case
    {
        PlaybackNoticeInputs inputs;
        std::optional<PlaybackInfoMessageTone> tone;
    };
    const Case cases[] = {
        // A paused message with a visible live notice shows nothing; playing shows it.
        {{.liveSpeedNotice = capped, .userSpeed = AudioSpeed::speed_2}, std::nullopt},
        {{.liveSpeedNotice = capped, .userSpeed = AudioSpeed::speed_2, .isAudioPlaying = true},
         PlaybackInfoMessageTone::info},
        // Not visible at the speed chosen.
        {{.liveSpeedNotice = capped, .userSpeed = AudioSpeed::speed_150, .isAudioPlaying = true},
         std::nullopt},
        // An error beats a slow load; a slow load beats the live notice.
        {{.isTakingToLongToLoad = true, .state = error, .hasSelectedMessage = true},
         PlaybackInfoMessageTone::error},
        {{.isTakingToLongToLoad = true,
          .liveSpeedNotice = capped,
          .userSpeed = AudioSpeed::speed_2,
          .isAudioPlaying = true},
         PlaybackInfoMessageTone::brand},
        {{.state = error}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<PlaybackInfoMessage> notice = definePlaybackInfoMessage(c.inputs);
        EXPECT_EQ(notice ? std::optional(notice->tone) : std::nullopt, c.tone);
    }
    const std::optional<PlaybackInfoMessage> error2 =
        definePlaybackInfoMessage({.state = error, .hasSelectedMessage = true});
    EXPECT_EQ(error2->icon.codePoint, char32_t(61702));
    const std::optional<PlaybackInfoMessage> live = definePlaybackInfoMessage(
        {.liveSpeedNotice = capped, .userSpeed = AudioSpeed::speed_2, .isAudioPlaying = true});
    EXPECT_EQ(live->icon.codePoint, char32_t(61706));
    EXPECT_EQ(live->text, liveSpeedNoticeText(capped));
}

} // namespace
