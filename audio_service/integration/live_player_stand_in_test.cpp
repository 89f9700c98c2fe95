// The main player's live side against the stand-in: a live Opus stream that grows while it plays
// and then stops, on the live backend made once; the switch back to the progressive backend; a
// live open that fails; and the speeds of the two backends.
#include "audio_service/core/implementations/media_kit_audio_player.h"
#include "audio_service/integration/stand_in_audio_fixture.h"
#include "audio_service/models/audio_failure.h"

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

using LivePlayer = StandInAudio;

TEST_F(LivePlayer, FollowsAGrowingStreamAndReportsItsRealEnd)
{
    upload(oggRecording(2.0), true);
    makePlayer();
    ASSERT_FALSE(finish(player->setSpeed(1.5)));

    auto loaded = finish(player->setAudioSource(
        opusAudioSource(media(QStringLiteral("stream.opus"))), std::nullopt, true, true));
    ASSERT_TRUE(loaded) << loaded.error().message.toStdString();
    // The live backend was made for the first Opus source, at the speed the user had asked for.
    EXPECT_EQ(liveBackendsMade, 1);
    ASSERT_NE(player->livePlayer(), nullptr);
    EXPECT_EQ(player->activePlayer(), player->livePlayer());
    EXPECT_TRUE(
        logged(QStringLiteral("[SetAudioSource] Switching backend to MediaKitAudioPlayer")));
    EXPECT_EQ(player->audioSource()->kind(), AudioSource::Kind::opus);
    EXPECT_EQ(player->livePlaybackState().kind, LiveStreamKind::opus);
    EXPECT_EQ(player->state().processingState, ProcessingState::ready);
    EXPECT_TRUE(logged(QStringLiteral("[Diag] PlayerState transition: playing=false "
                                      "processing=ProcessingState.loading")));

    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return player->position() > 200ms; }));
    // Samples reach the speed controller: the lag behind the edge is known.
    ASSERT_TRUE(waitFor([this] { return player->livePlaybackState().lag.has_value(); }));
    // The active backend plays at the live speed, the user speed stays what was asked.
    EXPECT_EQ(player->speed(), 1.5);
    EXPECT_EQ(player->livePlayer()->speed(), player->livePlaybackState().effectiveSpeed);
    EXPECT_EQ(player->progressivePlayer()->speed(), 1.5);
    // Live Opus has no length of its own: what arrived or played.
    EXPECT_GE(player->duration(), player->bufferedPosition());
    EXPECT_GE(player->duration(), player->position());

    // The stream stops growing and ends: the player says so, then plays out what it has.
    ASSERT_TRUE(waitFor([this] { return player->livePlaybackState().ended; }));
    EXPECT_FALSE(player->livePlaybackState().live);
    EXPECT_TRUE(logged(QStringLiteral("[LivePlayback] ended=true")));
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));
    EXPECT_NEAR(double(player->duration().count()) / 1e6, 2.0, 0.15);
}

TEST_F(LivePlayer, TwoFirstOpusLoadsShareOneLiveBackendAndAFileSwitchesBack)
{
    upload(oggRecording(3.0), true);
    makePlayer();
    const AudioSourcePtr first = opusAudioSource(media(QStringLiteral("stream.opus")));
    const AudioSourcePtr second = opusAudioSource(media(QStringLiteral("stream.opus")));
    std::optional<Result<std::optional<Duration>>> a;
    std::optional<Result<std::optional<Duration>>> b;
    runDetached(
        [](auto player, auto source, auto* into) -> QCoro::Task<void> {
            into->emplace(co_await player->setAudioSource(source, std::nullopt, true, true));
        }(player, first, &a),
        QStringLiteral("first load"));
    runDetached(
        [](auto player, auto source, auto* into) -> QCoro::Task<void> {
            into->emplace(co_await player->setAudioSource(source, std::nullopt, true, true));
        }(player, second, &b),
        QStringLiteral("second load"));
    ASSERT_TRUE(waitFor([&] { return a && b; }));
    EXPECT_EQ(liveBackendsMade, 1);
    ASSERT_TRUE(*b) << b->error().message.toStdString();
    EXPECT_EQ(player->audioSource(), second);

    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return player->position() > 100ms; }));
    const auto live = player->livePlayer();

    // A finished file while the live stream plays: the live backend stops, the progressive one
    // plays the file by itself once loaded.
    const QString otherId = messageId;
    messageId = QStringLiteral("m-file-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    upload(oggRecording(0.5), false);
    ASSERT_TRUE(finish(player->setAudioSource(
        progressiveAudioSource(media(QStringLiteral("audio.ogg"))), std::nullopt, true, true)));
    EXPECT_EQ(player->activePlayer(), player->progressivePlayer());
    EXPECT_FALSE(live->state().playing);
    EXPECT_EQ(live->state().processingState, ProcessingState::idle);
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));
    EXPECT_EQ(player->livePlaybackState().kind, std::nullopt);

    // Back to a live stream: the same live backend, no new one.
    messageId = otherId;
    ASSERT_TRUE(finish(player->setAudioSource(opusAudioSource(media(QStringLiteral("stream.opus"))),
                                              std::nullopt, true, true)));
    EXPECT_EQ(player->livePlayer(), live);
    EXPECT_EQ(liveBackendsMade, 1);
}

TEST_F(LivePlayer, AFailedLiveOpenLeavesNothingLoaded)
{
    makePlayer();
    // Nothing was uploaded under this id: the service answers 404.
    auto failed = finish(player->setAudioSource(
        opusAudioSource(media(QStringLiteral("stream.opus"))), std::nullopt, true, true));
    ASSERT_FALSE(failed);
    EXPECT_NE(playerExceptionOf(failed.error()), nullptr);
    EXPECT_EQ(player->audioSource(), nullptr);
    EXPECT_EQ(player->livePlayer()->audioSource(), nullptr);
    EXPECT_EQ(player->state().processingState, ProcessingState::idle);
    EXPECT_FALSE(failed.error().message.contains(token));
}

TEST_F(LivePlayer, RefusesABadLiveConfigurationAndKeepsTheOldOne)
{
    makePlayer();
    LivePlaybackConfig bad;
    bad.opus.maxTargetLag = 100ms;
    bad.hls.landingDistance = 0ms;
    VoidResult refused = finish(player->setLivePlaybackConfig(bad));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message,
              QStringLiteral("opus: maxTargetLag must not be below minTargetLag"));

    LivePlaybackConfig hlsOnly;
    hlsOnly.hls.maxSpeed = -1.0;
    refused = finish(player->setLivePlaybackConfig(hlsOnly));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, QStringLiteral("hls: maxSpeed must be positive"));

    LivePlaybackConfig good;
    good.hls.maxSpeed = 2.0;
    EXPECT_FALSE(finish(player->setLivePlaybackConfig(good)));
    EXPECT_TRUE(logged(QStringLiteral("[LivePlayback] LivePlaybackConfig(opus: ")));

    // Follow-live once: the second identical call changes and logs nothing.
    ASSERT_FALSE(finish(player->setFollowLive(true)));
    ASSERT_FALSE(finish(player->setFollowLive(true)));
    int lines = 0;
    for (const LogLine& line : logs->lines()) {
        lines += line.message == QStringLiteral("[LivePlayback] followLive=true") ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(player->livePlaybackState().followLive);
}

} // namespace

namespace {

class LiveBackendAlone : public StandInAudio
{
protected:
    void SetUp() override
    {
        StandInAudio::SetUp();
        auto made = MediaKitAudioPlayer::create({.audioOutput = QStringLiteral("null")}, clock);
        ASSERT_TRUE(made) << made.error().message.toStdString();
        live = *made;
    }
    void TearDown() override
    {
        if (live) {
            (void)finish(live->stop());
        }
        StandInAudio::TearDown();
    }

    std::shared_ptr<MediaKitAudioPlayer> live;
};

TEST_F(LiveBackendAlone, ASeekBeforeTheLoadIsWhereTheNextPlayStartsAndTheEndPlaysAgainFromZero)
{
    // The whole file: a live stream can only be sought within what has arrived.
    upload(oggRecording(20.0), false);
    const AudioSourcePtr source = progressiveAudioSource(media(QStringLiteral("audio.ogg")));
    ASSERT_TRUE(finish(live->setAudioSource(source, std::nullopt, true, true)));
    ASSERT_FALSE(finish(live->stop()));
    ASSERT_FALSE(finish(live->seek(15s)));
    EXPECT_EQ(live->position(), 15s);

    // Far quicker than playing 15 s from the start.
    ASSERT_FALSE(finish(live->play()));
    ASSERT_TRUE(testkit::waitUntil([this] { return live->position() >= 15s; }, 5s));

    ASSERT_FALSE(finish(live->setSpeed(4.0)));
    ASSERT_TRUE(
        waitFor([this] { return live->state().processingState == ProcessingState::completed; }));
    ASSERT_FALSE(finish(live->play()));
    ASSERT_TRUE(waitFor([this] {
        return live->state().processingState == ProcessingState::ready && live->state().playing &&
               live->position() > Duration::zero() && live->position() < 10s;
    }));
}

TEST_F(LiveBackendAlone, AStreamThatSaysNothingFor8SecondsCountsAsOpened)
{
    // The service takes a minute to answer this stream (a script in the shared scope: the
    // engine sends no scope header).
    const QString path = QStringLiteral("/media/") + messageId + QStringLiteral("/a1/stream.opus");
    const QByteArray script =
        QStringLiteral(R"({"method":"GET","path":"%1","delayMs":60000})").arg(path).toUtf8();
    QNetworkRequest request(service->url(QStringLiteral("/__control/script")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, script);
    ASSERT_TRUE(testkit::waitUntil([reply] { return reply->isFinished(); }));
    ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    reply->deleteLater();

    std::optional<Result<std::optional<Duration>>> loaded;
    runDetached(
        [](auto player, AudioSourcePtr source, auto* into) -> QCoro::Task<void> {
            into->emplace(co_await player->setAudioSource(source, std::nullopt, true, true));
        }(live, progressiveAudioSource(service->url(path)), &loaded),
        QStringLiteral("silent load"));
    testkit::waitUntil([] { return false; }, 300ms);
    EXPECT_FALSE(loaded.has_value());
    EXPECT_EQ(live->state().processingState, ProcessingState::loading);

    clock.advance(8s);
    ASSERT_TRUE(waitFor([&loaded] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded) << loaded->error().message.toStdString();
    EXPECT_TRUE(
        logged(QStringLiteral("[SetAudioSource] No open signal after 8s, treating as opened")));
    EXPECT_EQ(live->state().processingState, ProcessingState::ready);
}

} // namespace
