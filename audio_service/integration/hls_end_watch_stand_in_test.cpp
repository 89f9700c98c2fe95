// The HLS side against the stand-in: a finished playlist plays to its end; while a recording is
// still being made its playlist is fetched every 2 s of play and never while paused, the end is
// seen once when #EXT-X-ENDLIST appears; variants get the token only from their own origin; and a
// failed fetch never shows the token.
#include "audio_service/integration/stand_in_audio_fixture.h"
#include "audio_service/models/audio_failure.h"

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

using HlsPlayer = StandInAudio;

TEST_F(HlsPlayer, PlaysAFinishedPlaylistToItsEnd)
{
    upload(oggRecording(2.0), false);
    makePlayer();
    ASSERT_TRUE(finish(player->setAudioSource(hlsAudioSource(media(QStringLiteral("stream.m3u8"))),
                                              std::nullopt, true, true)));
    EXPECT_EQ(player->livePlaybackState().kind, LiveStreamKind::hls);
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return player->position() > 300ms; }));
    ASSERT_TRUE(waitFor([this] { return player->livePlaybackState().ended; }));
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));
    EXPECT_NEAR(double(player->duration().count()) / 1e6, 2.0, 0.15);
    // Segments were fetched with the token the playlist carried.
    EXPECT_TRUE(mediaRequests().contains(QStringLiteral("/media/") + messageId +
                                         QStringLiteral("/a1/seg/0.ogg")));
}

TEST_F(HlsPlayer, WatchesThePlaylistOnlyWhilePlayingAndSeesTheEndOnce)
{
    upload(oggRecording(30.0), true);
    // The engine opens a live playlist once it lists a few segments.
    ASSERT_TRUE(waitFor([this] {
        return httpCall(network, "GET", media(QStringLiteral("stream.m3u8"))).body.count("seg/") >=
               2;
    }));
    makePlayer();
    ASSERT_TRUE(finish(player->setAudioSource(hlsAudioSource(media(QStringLiteral("stream.m3u8"))),
                                              std::nullopt, true, true)));
    EXPECT_TRUE(fetched.isEmpty());

    // Playing: a fetch at once, then one every 2 s.
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return fetched.size() == 1; }));
    testkit::drainEvents();
    clock.advance(2s);
    ASSERT_TRUE(waitFor([this] { return fetched.size() == 2; }));
    EXPECT_FALSE(player->livePlaybackState().ended);

    // Paused: nothing, however long.
    ASSERT_FALSE(finish(player->pause()));
    testkit::drainEvents();
    clock.advance(10s);
    testkit::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(fetched.size(), 2);

    // The recording ends; the resume fetches at once and sees the end.
    finishRecording();
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return player->livePlaybackState().ended; }));
    EXPECT_EQ(fetched.size(), 3);

    // Paused and resumed after the end: ended at once, nothing fetched.
    ASSERT_FALSE(finish(player->pause()));
    testkit::drainEvents();
    ASSERT_FALSE(finish(player->play()));
    testkit::drainEvents();
    clock.advance(10s);
    testkit::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(fetched.size(), 3);
    EXPECT_TRUE(player->livePlaybackState().ended);
    int endLines = 0;
    for (const LogLine& line : logs->lines()) {
        endLines += line.message == QStringLiteral("[LivePlayback] ended=true") ? 1 : 0;
    }
    EXPECT_EQ(endLines, 1);
    for (const QString& path : fetched) {
        EXPECT_TRUE(path.endsWith(QStringLiteral("/stream.m3u8"))) << path.toStdString();
    }
}

TEST_F(HlsPlayer, AnotherSourceEndsTheWatchOfThePlaylist)
{
    upload(oggRecording(30.0), true);
    ASSERT_TRUE(waitFor([this] {
        return httpCall(network, "GET", media(QStringLiteral("stream.m3u8"))).body.count("seg/") >=
               2;
    }));
    makePlayer();
    ASSERT_TRUE(finish(player->setAudioSource(hlsAudioSource(media(QStringLiteral("stream.m3u8"))),
                                              std::nullopt, true, true)));
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return fetched.size() == 1; }));

    // A finished file of another message replaces it and plays on the same backend.
    const QString liveId = messageId;
    messageId = QStringLiteral("m-file-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    upload(oggRecording(3.0), false);
    ASSERT_TRUE(finish(player->setAudioSource(
        progressiveAudioSource(media(QStringLiteral("audio.ogg"))), std::nullopt, true, true)));
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(waitFor([this] { return player->position() > 100ms; }));
    for (int i = 0; i < 3; ++i) {
        testkit::drainEvents();
        clock.advance(2s);
    }
    testkit::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(fetched.size(), 1);
    EXPECT_EQ(player->livePlaybackState().kind, std::nullopt);
}

TEST_F(HlsPlayer, AVariantNeedsTheTokenWhichGoesOnlyToItsOwnOrigin)
{
    upload(oggRecording(1.0), false);
    auto fetchNetwork = std::make_shared<QNetworkAccessManager>();
    const QUrl master = media(QStringLiteral("master.m3u8"));
    Result<QString> text = finish(RoutingAudioPlayer::httpFetchPlaylist(fetchNetwork, master));
    ASSERT_TRUE(text) << text.error().message.toStdString();
    const std::optional<QString> variant = RoutingAudioPlayer::firstVariant(*text);
    ASSERT_EQ(variant, QStringLiteral("low/stream.m3u8"));

    // Resolved the standard way the token is lost, and the service refuses the variant.
    Result<QString> bare = finish(
        RoutingAudioPlayer::httpFetchPlaylist(fetchNetwork, master.resolved(QUrl(*variant))));
    ASSERT_FALSE(bare);
    EXPECT_EQ(bare.error().cause->httpStatus(), 401);

    const QUrl followed = RoutingAudioPlayer::variantAddress(master, *variant);
    EXPECT_EQ(followed, media(QStringLiteral("low/stream.m3u8")));
    Result<QString> media = finish(RoutingAudioPlayer::httpFetchPlaylist(fetchNetwork, followed));
    ASSERT_TRUE(media) << media.error().message.toStdString();
    EXPECT_TRUE(media->contains(QStringLiteral("#EXT-X-ENDLIST")));

    // Another origin, or a variant with a token of its own, keeps what it has.
    EXPECT_EQ(
        RoutingAudioPlayer::variantAddress(master, QStringLiteral("https://cdn.example/v.m3u8")),
        QUrl(QStringLiteral("https://cdn.example/v.m3u8")));
    EXPECT_EQ(
        RoutingAudioPlayer::variantAddress(master, QStringLiteral("http://127.0.0.1:1/v.m3u8")),
        QUrl(QStringLiteral("http://127.0.0.1:1/v.m3u8")));
    EXPECT_EQ(RoutingAudioPlayer::variantAddress(master, QStringLiteral("low/v.m3u8?hvtoken=own"))
                  .query(),
              QStringLiteral("hvtoken=own"));
}

TEST_F(HlsPlayer, AFailedFetchSaysTheStatusAndMasksTheToken)
{
    upload(oggRecording(1.0), false);
    auto fetchNetwork = std::make_shared<QNetworkAccessManager>();
    const QString wrong =
        QStringLiteral("wrong-secret-") + QUuid::createUuid().toString(QUuid::Id128);
    Result<QString> refused = finish(RoutingAudioPlayer::httpFetchPlaylist(
        fetchNetwork, media(QStringLiteral("stream.m3u8"), wrong)));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.startsWith(QStringLiteral("playlist answered 401 (")));
    EXPECT_EQ(refused.error().cause->httpStatus(), 401);
    const QString text = refused.error().cause->toString();
    EXPECT_TRUE(text.contains(QStringLiteral("/stream.m3u8"))) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
    EXPECT_FALSE(refused.error().message.contains(wrong));
}

TEST(PlaylistText, FirstVariantTakesTheLineAfterTheFirstStreamInfo)
{
    struct Case
    {
        const char* text;
        std::optional<QString> variant;
    };
    const std::vector<Case> cases = {
        {"#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow/index.m3u8\n",
         QStringLiteral("low/index.m3u8")},
        {"#EXTM3U\r\n  #EXT-X-STREAM-INF:BANDWIDTH=1  \r\n  a.m3u8 "
         "\r\n#EXT-X-STREAM-INF:B=2\nb.m3u8",
         QStringLiteral("a.m3u8")},
        {"#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n\nlater.m3u8\n", std::nullopt},
        {"#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1", std::nullopt},
        {"#EXTM3U\n#EXTINF:1.0,\nseg/0.ogg\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoutingAudioPlayer::firstVariant(QString::fromUtf8(c.text)), c.variant) << c.text;
    }
}

} // namespace
