// The main player's progressive backend against the stand-in: a finished recording over HTTP and
// from the app's cache, loaded without opening, opened at play, played to its end at the speed
// asked; failures of the address and of the engine; and the addresses it refuses.
#include "audio_service/integration/stand_in_audio_fixture.h"
#include "audio_service/models/audio_failure.h"

#include <QDir>

using namespace ondrel;
using namespace ondrel::audio;
using namespace ondrel::audio::testing;
using namespace std::chrono_literals;

namespace {

using ProgressivePlayer = StandInAudio;

TEST_F(ProgressivePlayer, PlaysAFinishedRecordingToItsEndAtTheSpeedAsked)
{
    upload(oggRecording(1.6), false);
    makePlayer();
    std::vector<Duration> durations;
    Subscription durationWatch =
        player->durationStream().listen([&durations](Duration d) { durations.push_back(d); });

    auto loaded = finish(player->setAudioSource(
        progressiveAudioSource(media(QStringLiteral("audio.ogg"))), std::nullopt, true, true));
    ASSERT_TRUE(loaded) << loaded.error().message.toStdString();
    // Loaded but not opened: nothing was fetched yet.
    EXPECT_TRUE(player->isExpectedPrePlayIdleState());
    EXPECT_EQ(player->state(),
              (PlayerState{.playing = false, .processingState = ProcessingState::idle}));
    EXPECT_TRUE(mediaRequests().isEmpty());

    ASSERT_FALSE(finish(player->setSpeed(2.0)));
    ASSERT_FALSE(finish(player->play()));
    EXPECT_FALSE(player->isExpectedPrePlayIdleState());
    ASSERT_TRUE(waitFor([this] { return player->position() > 300ms; }));
    EXPECT_NEAR(double(player->duration().count()) / 1e6, 1.6, 0.1);
    EXPECT_EQ(player->speed(), 2.0);
    EXPECT_EQ(player->progressivePlayer()->speed(), 2.0);
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));

    EXPECT_TRUE(sawState(ProcessingState::loading));
    EXPECT_TRUE(sawState(ProcessingState::ready));
    ASSERT_FALSE(durations.empty());
    EXPECT_EQ(durations.back(), player->duration());
    EXPECT_EQ(player->livePlayer(), nullptr);
    EXPECT_EQ(player->livePlaybackState().kind, std::nullopt);
    EXPECT_EQ(mediaRequests().value(0),
              QStringLiteral("/media/") + messageId + QStringLiteral("/a1/audio.ogg"));
}

TEST_F(ProgressivePlayer, TheMp3CallRedirectsToASignedFileThatPlays)
{
    upload(oggRecording(0.6), false);
    makePlayer();
    QNetworkRequest request(
        service->url(QStringLiteral("/audio/") + messageId + QStringLiteral("/a1/mp3")));
    request.setRawHeader("hvtoken", token.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    ASSERT_TRUE(testkit::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    const QUrl signedFile = QUrl(QString::fromUtf8(reply->rawHeader("location")));
    reply->deleteLater();
    EXPECT_FALSE(signedFile.query().contains(token));

    ASSERT_TRUE(finish(
        player->setAudioSource(progressiveAudioSource(signedFile), std::nullopt, true, true)));
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));
}

TEST_F(ProgressivePlayer, PlaysACachedFileAndRefusesFilesOutsideTheCache)
{
    testkit::TempFolder cache;
    testkit::TempFolder elsewhere;
    const QByteArray ogg = oggRecording(0.5);
    ASSERT_TRUE(writeFile(cache.file(QStringLiteral("m1.ogg")), ogg));
    ASSERT_TRUE(writeFile(elsewhere.file(QStringLiteral("m1.ogg")), ogg));
    ASSERT_TRUE(QDir(cache.path()).mkdir(QStringLiteral("sub")));
    makePlayer({cache.path()});

    // Outside the cache, also when reached through "..".
    for (const QString& path : {elsewhere.file(QStringLiteral("m1.ogg")),
                                cache.path() + QStringLiteral("/sub/../../") +
                                    QDir(elsewhere.path()).dirName() + QStringLiteral("/m1.ogg")}) {
        auto refused = finish(player->setAudioSource(
            progressiveAudioSource(QUrl::fromLocalFile(path)), std::nullopt, true, true));
        ASSERT_FALSE(refused) << path.toStdString();
        EXPECT_EQ(refused.error().message,
                  QStringLiteral("Unsupported audio address: a file outside the app's folders"));
    }

    auto loaded = finish(player->setAudioSource(
        progressiveAudioSource(QUrl::fromLocalFile(cache.file(QStringLiteral("m1.ogg")))),
        std::nullopt, true, true));
    ASSERT_TRUE(loaded) << loaded.error().message.toStdString();
    ASSERT_FALSE(finish(player->play()));
    ASSERT_TRUE(
        waitFor([this] { return player->state().processingState == ProcessingState::completed; }));
}

TEST_F(ProgressivePlayer, AnAddressOfAnotherSchemeIsRefusedBeforeAnythingChanges)
{
    makePlayer();
    struct Case
    {
        AudioSourcePtr source;
        QString message;
    };
    const std::vector<Case> cases = {
        {progressiveAudioSource(QUrl(QStringLiteral("ftp://127.0.0.1/a.ogg"))),
         QStringLiteral("Unsupported audio address: ftp")},
        {hlsAudioSource(QUrl(QStringLiteral("rtmp://127.0.0.1/live"))),
         QStringLiteral("Unsupported audio address: rtmp")},
        {opusAudioSource(QUrl(QStringLiteral("smb://host/share/stream.opus"))),
         QStringLiteral("Unsupported audio address: smb")},
        {progressiveAudioSource(QUrl(QStringLiteral("data:audio/ogg;base64,T2dnUw=="))),
         QStringLiteral("Unsupported audio address: data")},
        {progressiveAudioSource(QUrl(QStringLiteral("http:///no-host.ogg"))),
         QStringLiteral("Unsupported audio address: http")},
    };
    for (const Case& c : cases) {
        auto refused = finish(player->setAudioSource(c.source, std::nullopt, true, true));
        ASSERT_FALSE(refused) << c.source->uri().toString().toStdString();
        EXPECT_EQ(refused.error().message, c.message);
        ASSERT_NE(playerExceptionOf(refused.error()), nullptr);
    }
    // No live backend was made for the refused Opus address, and nothing was loaded.
    EXPECT_EQ(liveBackendsMade, 0);
    EXPECT_EQ(player->audioSource(), nullptr);
    EXPECT_EQ(player->activePlayer(), player->progressivePlayer());
}

TEST_F(ProgressivePlayer, TheBackendRefusesOpusAndReportsAFailedOpenAtPlay)
{
    makePlayer();
    auto backend = player->progressivePlayer();
    auto invalid = finish(backend->setAudioSource(
        opusAudioSource(media(QStringLiteral("stream.opus"))), std::nullopt, true, true));
    ASSERT_FALSE(invalid);
    EXPECT_EQ(invalid.error().message, QStringLiteral("Invalid audio source"));
    EXPECT_EQ(backend->audioSource(), nullptr);

    // Nothing under this id: the load succeeds (nothing is opened), the play fails.
    auto loaded = finish(player->setAudioSource(
        progressiveAudioSource(media(QStringLiteral("audio.ogg"))), std::nullopt, true, true));
    ASSERT_TRUE(loaded);
    VoidResult failed = finish(player->play());
    ASSERT_TRUE(failed);
    EXPECT_NE(playerExceptionOf(*failed), nullptr);
    EXPECT_TRUE(logged(QStringLiteral("[Play] error")));
    EXPECT_FALSE(player->state().processingState == ProcessingState::ready);
}

} // namespace
