#pragma once

// Recordings made by the package's own encoder, uploaded to the stand-in service, and the main
// player built as the app builds it (libmpv with the null audio output), with its playlist
// fetches counted and its timers on a virtual clock.

#include "audio_service/core/implementations/just_audio_player.h"
#include "audio_service/core/implementations/opus_library.h"
#include "audio_service/core/implementations/opus_transcoding_service.h"
#include "audio_service/core/implementations/routing_audio_player.h"
#include "audio_service/core/live_stream_backend.h"
#include "audio_service/tests/voice_signal_fixture.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"
#include "utils/recording_log_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>
#include <gtest/gtest.h>

namespace ondrel::audio::testing {

// An Ogg Opus recording of `seconds` of a voice-like signal, as the recorder writes it.
inline QByteArray oggRecording(double seconds)
{
    auto library = std::make_shared<OpusLibrary>(OpusLibrary::platformLoader());
    OpusTranscodingService encoder(library, [] { return std::uint32_t(7); });
    StreamController<QByteArray> pcm;
    QByteArray out;
    bool done = false;
    Subscription pages = encoder.transcode(pcm.stream())
                             .listen(
                                 [&out](const Result<QByteArray>& page) {
                                     if (page) {
                                         out += *page;
                                     }
                                 },
                                 [&done] { done = true; });
    pcm.add(voiceLikePcm(qsizetype(seconds * kTestSampleRate)));
    pcm.close();
    EXPECT_TRUE(testkit::waitUntil([&done] { return done; }));
    return out;
}

struct HttpAnswer
{
    int status = 0;
    QByteArray body;
};

// One request to the stand-in, waited for in real time.
inline HttpAnswer httpCall(QNetworkAccessManager& network, const QByteArray& method,
                           const QUrl& url, const QByteArray& body = {})
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/ogg"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    EXPECT_TRUE(testkit::waitUntil([reply] { return reply->isFinished(); }));
    HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->readAll()};
    reply->deleteLater();
    return answer;
}

class StandInAudio : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        LogTree::plant(logs, {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error});
        messageId = QStringLiteral("m-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    void TearDown() override
    {
        if (player) {
            (void)finish(player->stop());
            testkit::drainEvents();
        }
        LogTree::uprootAll();
    }

    // Uploads a recording under this test's message id: finished at once, or growing live.
    void upload(const QByteArray& ogg, bool live, const QString& extra = {})
    {
        const QUrl url = service->url(QStringLiteral("/__control/audio/") + messageId +
                                      QStringLiteral("?token=") + token +
                                      (live ? QStringLiteral("&live=1") : QString()) + extra);
        ASSERT_EQ(httpCall(network, "POST", url, ogg).status, 201);
    }
    void finishRecording()
    {
        ASSERT_EQ(httpCall(network, "POST",
                           service->url(QStringLiteral("/__control/audio/") + messageId +
                                        QStringLiteral("/finish")))
                      .status,
                  204);
    }
    // The media addresses the stand-in was asked for, in order.
    QStringList mediaRequests()
    {
        const HttpAnswer answer = httpCall(network, "GET",
                                           service->url(QStringLiteral("/__control/audio/") +
                                                        messageId + QStringLiteral("/requests")));
        QStringList paths;
        for (const QJsonValue& request : QJsonDocument::fromJson(answer.body).array()) {
            paths << request.toObject().value(QStringLiteral("path")).toString();
        }
        return paths;
    }
    QUrl media(const QString& file, const QString& withToken) const
    {
        QUrl url =
            service->url(QStringLiteral("/media/") + messageId + QStringLiteral("/a1/") + file);
        if (!withToken.isEmpty()) {
            url.setQuery(QStringLiteral("hvtoken=") + withToken);
        }
        return url;
    }
    QUrl media(const QString& file) const { return media(file, token); }

    // The main player with its playlist fetches counted and its live backends counted.
    void makePlayer(QStringList fileFolders = {})
    {
        MpvPlayer::Options engine{.audioOutput = QStringLiteral("null"),
                                  .fileFolders = fileFolders};
        auto progressive = JustAudioPlayer::create(engine);
        ASSERT_TRUE(progressive) << progressive.error().message.toStdString();
        auto fetchNetwork = std::make_shared<QNetworkAccessManager>();
        LivePlayerFactory live = liveFactoryFor(LiveStreamBackend::mediaKitOpus, engine, clock);
        player = std::make_shared<RoutingAudioPlayer>(
            RoutingAudioPlayer::Deps{
                .progressivePlayer = *progressive,
                .liveFactory =
                    [this, live] {
                        ++liveBackendsMade;
                        return live();
                    },
                .fetchPlaylist =
                    [this, fetchNetwork](QUrl uri) {
                        fetched << uri.path();
                        return RoutingAudioPlayer::httpFetchPlaylist(fetchNetwork, uri);
                    },
                .supportedFormats = playbackFormatsFor(LiveStreamBackend::mediaKitOpus),
                .fileFolders = fileFolders},
            clock);
        stateWatch = player->stateStream().listen(
            [this](const PlayerState& state) { states.push_back(state); });
    }

    // Runs `task` to its end in real time (the engine plays in real time), at most 20 s.
    template <typename T> T finish(QCoro::Task<T> task)
    {
        std::optional<T> result;
        QCoro::Task<void> runner = keep(std::move(task), &result);
        EXPECT_TRUE(
            testkit::waitUntil([&result] { return result.has_value(); }, std::chrono::seconds(20)));
        if (!result) {
            std::abort();
        }
        return std::move(*result);
    }
    bool waitFor(const std::function<bool()>& done)
    {
        return testkit::waitUntil(done, std::chrono::seconds(20));
    }
    bool sawState(ProcessingState processing)
    {
        return std::any_of(states.begin(), states.end(), [processing](const PlayerState& state) {
            return state.processingState == processing;
        });
    }
    // The first log line that holds `text`, with its error text after a " | ".
    std::optional<QString> logged(const QString& text) const
    {
        for (const LogLine& line : logs->lines()) {
            if (line.message.contains(text)) {
                return line.message + QStringLiteral(" | ") + line.ex;
            }
        }
        return std::nullopt;
    }

    inline static std::unique_ptr<testkit::StandInService> service;
    const QString token = QStringLiteral("tok-") + QUuid::createUuid().toString(QUuid::Id128);
    QString messageId;
    QNetworkAccessManager network;
    VirtualClock clock;
    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    std::shared_ptr<RoutingAudioPlayer> player;
    int liveBackendsMade = 0;
    QStringList fetched;
    std::vector<PlayerState> states;
    Subscription stateWatch;

private:
    template <typename T> static QCoro::Task<void> keep(QCoro::Task<T> task, std::optional<T>* into)
    {
        into->emplace(co_await std::move(task));
    }
};

} // namespace ondrel::audio::testing
