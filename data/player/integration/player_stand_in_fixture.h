#pragma once

// The player manager as the app wires it, against the stand-in service: the real message
// repository on the real local store (temp files), the real audio cache downloading through the
// first client, and the audio package's real main player (libmpv with the null audio output) and
// simple player behind the facade. Recordings are made by the package's own encoder and uploaded
// to the stand-in; the engine plays them in real time, while the players' timers run on the
// virtual clock.
#include "audio_service/core/core_audio_service.h"
#include "audio_service/core/implementations/just_audio_player.h"
#include "audio_service/core/implementations/just_audio_simple_player.h"
#include "audio_service/core/implementations/noop_audio_session.h"
#include "audio_service/core/implementations/ondrel_audio_recorder.h"
#include "audio_service/core/implementations/opus_transcoding_service.h"
#include "audio_service/core/implementations/routing_audio_player.h"
#include "audio_service/core/live_stream_backend.h"
#include "audio_service/integration/stand_in_audio_fixture.h"
#include "audio_service/platform_interface/method_channel_ondrel_audio.h"
#include "audio_service/tests/fake_microphone_fixture.h"
#include "data/messages/audio_cache/audio_cache_repository_impl.h"
#include "data/messages/repository/message_repository_fixture.h"
#include "data/messages/store/message_store_fixture.h"
#include "data/player/player_manager/player_manager.h"
#include "utils/ondrel_logger_impl.h"
#include "utils/recording_log_tree.h"

#include <QUrlQuery>

namespace ondrel::player_testing {

// The audio facade over `mainPlayer`, with the real simple player (null audio output) and the
// real recorder on a microphone that hears nothing.
inline std::shared_ptr<audio::CoreAudioService>
facadeOver(std::shared_ptr<audio::MainAudioPlayer> mainPlayer, Clock& clock)
{
    auto simple = audio::JustAudioSimplePlayer::create({.audioOutput = QStringLiteral("null")},
                                                       QStringLiteral("/nonexistent"));
    if (!simple) {
        ADD_FAILURE() << simple.error().message.toStdString();
        std::abort();
    }
    auto microphone = std::make_shared<audio::testing::FakeMicrophone>();
    auto platform = std::make_shared<audio::MethodChannelOndrelAudio>(microphone, clock);
    auto opus = std::make_shared<audio::OpusLibrary>(audio::OpusLibrary::platformLoader());
    auto recorder = std::make_shared<audio::OndrelAudioRecorder>(
        audio::OndrelAudioRecorder::Deps{
            .platform = platform,
            .opusLibrary = opus,
            .transcoder = std::make_shared<audio::OpusTranscodingService>(
                opus, &audio::OpusTranscodingService::randomSerialNumber)},
        clock);
    return std::make_shared<audio::CoreAudioService>(
        audio::CoreAudioService::Deps{.recorder = recorder,
                                      .mainPlayer = std::move(mainPlayer),
                                      .simplePlayer = *simple,
                                      .session = std::make_shared<audio::NoopAudioSessionService>(),
                                      .platform = platform},
        clock);
}

class PlayerStandInTest : public message_repository_testing::MessageRepositoryTest
{
protected:
    void SetUp() override
    {
        MessageRepositoryTest::SetUp();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        messageId = QStringLiteral("pm-") + QUuid::createUuid().toString(QUuid::Id128);
        testkit::runTask(preferences.repository->saveHvToken(token));
        makeAudio();
        cache = std::make_shared<AudioCacheRepositoryImpl>(
            AudioCacheRepositoryImpl::Deps{
                .client = &client,
                .cacheRoot = cacheFolder.path(),
                .currentUserId = [] { return std::optional<QString>(u"u-1"_qs); },
                .hasToken = [] { return true; }},
            clock);
        player = PlayerManager::create(
            {.audio = facade,
             .messages = repository,
             .preferences = preferences.repository,
             .audioCache = useCache ? cache : nullptr,
             .analytics = analytics,
             .serviceBase = service->baseUrl(),
             .logger = std::make_shared<OndrelLoggerImpl>(QStringLiteral("PlayerManager")),
             .clock = clock});
        player->start();
        stateWatch = player->stateStream().listen(
            [this](const PlayerManagerState& state) { states.push_back(state); });
    }
    void TearDown() override
    {
        if (HasFailure()) {
            for (const LogLine& line : logs->lines()) {
                std::cerr << line.tag.toStdString() << ": " << line.message.toStdString() << " | "
                          << line.ex.toStdString() << '\n';
            }
        }
        if (player) {
            run(player->cancel());
            // Heard saves write the store: they end before it closes.
            testkit::waitUntil([this] {
                clock.advance(std::chrono::milliseconds(50));
                return !player->hasPendingHeardSaves();
            });
        }
        stateWatch.cancel();
        player.reset();
        facade.reset();
        testkit::drainEvents();
        LogTree::uprootAll();
        MessageRepositoryTest::TearDown();
    }

    void makeAudio()
    {
        const audio::MpvPlayer::Options engine{.audioOutput = QStringLiteral("null"),
                                               .fileFolders = QStringList{cacheFolder.path()}};
        auto progressive = audio::JustAudioPlayer::create(engine);
        ASSERT_TRUE(progressive) << progressive.error().message.toStdString();
        auto fetchNetwork = std::make_shared<QNetworkAccessManager>();
        mainPlayer = std::make_shared<audio::RoutingAudioPlayer>(
            audio::RoutingAudioPlayer::Deps{
                .progressivePlayer = *progressive,
                .liveFactory =
                    audio::liveFactoryFor(audio::LiveStreamBackend::mediaKitOpus, engine, clock),
                .fetchPlaylist =
                    [fetchNetwork](QUrl uri) {
                        return audio::RoutingAudioPlayer::httpFetchPlaylist(fetchNetwork, uri);
                    },
                .supportedFormats =
                    audio::playbackFormatsFor(audio::LiveStreamBackend::mediaKitOpus),
                .fileFolders = {cacheFolder.path()}},
            clock);
        facade = facadeOver(mainPlayer, clock);
    }

    // Uploads a recording of this test's message: with the token check, or open to anyone.
    void upload(double seconds, bool live, bool needsToken)
    {
        QString path = QStringLiteral("/__control/audio/") + messageId + u'?';
        if (needsToken) {
            path += QStringLiteral("token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
        }
        if (live) {
            path += QStringLiteral("&live=1");
        }
        ASSERT_EQ(audio::testing::httpCall(network, "POST", service->url(path),
                                           audio::testing::oggRecording(seconds))
                      .status,
                  201);
    }
    // The media address of this test's recording, without a token.
    QString media(const QString& file) const
    {
        return service->url(QStringLiteral("/media/") + messageId + QStringLiteral("/a1/") + file)
            .toString();
    }
    // The media requests the stand-in saw: the path and the token each carried.
    std::vector<std::pair<QString, QString>> mediaRequests()
    {
        const auto answer =
            audio::testing::httpCall(network, "GET",
                                     service->url(QStringLiteral("/__control/audio/") + messageId +
                                                  QStringLiteral("/requests")));
        std::vector<std::pair<QString, QString>> out;
        for (const QJsonValue& request : QJsonDocument::fromJson(answer.body).array()) {
            out.emplace_back(request.toObject().value(QStringLiteral("path")).toString(),
                             request.toObject().value(QStringLiteral("token")).toString());
        }
        return out;
    }
    // A stored message of this test with the given audio.
    Message storedMessage(MessageAudio audio, qint64 durationMs = 1600)
    {
        Message message = message_store_testing::messageOf(messageId, QStringLiteral("c-1"), 1);
        message.durationMs = durationMs;
        message.audio = std::move(audio);
        const VoidResult failed = run(repository->store(message));
        EXPECT_FALSE(failed) << (failed ? failed->message.toStdString() : std::string());
        return message;
    }

    // Runs `task` to its end in real time (the engine plays in real time), at most 20 s.
    template <typename T> T run(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        runDetached(keepValue(std::move(task), out), QStringLiteral("run"));
        EXPECT_TRUE(
            testkit::waitUntil([&out] { return out->has_value(); }, std::chrono::seconds(20)));
        return out->has_value() ? std::move(**out) : T{};
    }
    void run(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        runDetached(markDone(std::move(task), done), QStringLiteral("run"));
        EXPECT_TRUE(testkit::waitUntil([&done] { return *done; }, std::chrono::seconds(20)));
    }
    bool waitFor(const std::function<bool()>& done)
    {
        return testkit::waitUntil(done, std::chrono::seconds(20));
    }
    bool loggedAnywhere(const QString& text) const
    {
        for (const LogLine& line : logs->lines()) {
            if (line.message.contains(text) || line.ex.contains(text)) {
                return true;
            }
        }
        return false;
    }

    bool useCache = true;
    const QString token = QStringLiteral("tok&") + QUuid::createUuid().toString(QUuid::Id128);
    QString messageId;
    QNetworkAccessManager network;
    testkit::TempFolder cacheFolder;
    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    std::shared_ptr<audio::RoutingAudioPlayer> mainPlayer;
    std::shared_ptr<audio::CoreAudioService> facade;
    std::shared_ptr<AudioCacheRepositoryImpl> cache;
    std::shared_ptr<PlayerManager> player;
    std::vector<PlayerManagerState> states;
    Subscription stateWatch;

private:
    template <typename T>
    static QCoro::Task<void> keepValue(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
    {
        out->emplace(co_await std::move(task));
    }
    static QCoro::Task<void> markDone(QCoro::Task<void> task, std::shared_ptr<bool> done)
    {
        co_await std::move(task);
        *done = true;
    }
};

} // namespace ondrel::player_testing
