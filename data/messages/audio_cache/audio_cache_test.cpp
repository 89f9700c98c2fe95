// The message audio cache: eviction by count and age on a virtual clock, downloads through the
// first client's stack on a scripted server (the credential reaches the service's origin only,
// never another host or a redirect there), names that never become paths, a prefetch that never
// gets an answer tried four times in all, and real Opus audio from a stand-in of our own that is
// still found once that stand-in is stopped.
#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/resilience/network_request_manager.h"
#include "api/testing/http_stack_fixture.h"
#include "data/core/data_core_test_fixture.h"
#include "data/messages/audio_cache/audio_cache_repository_impl.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace ondrel;
using namespace std::chrono_literals;
using testkit::ScriptedResponse;

namespace {

template <typename T> T await(QCoro::Task<T> task)
{
    return testkit::runTask(std::move(task));
}

Message withAudio(const QString& id, const QString& url)
{
    Message m;
    m.messageId = id;
    m.status = MessageStatus::active;
    m.audio = MessageAudio{.id = QStringLiteral("a1"), .url = url};
    return m;
}

QStringList filesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    return files;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AudioCacheManagerTest, EvictsByCountAndAge)
{
    testkit::TempFolder folder;
    VirtualClock clock;
    int fetches = 0;
    AudioCacheManager cache(
        {.cacheKey = QStringLiteral("u1-message-cache"),
         .folder = folder.path() + QStringLiteral("/u1-message-cache"),
         .stalePeriod = std::chrono::hours(24 * 14),
         .maxNrOfCacheObjects = 3},
        [&fetches](QUrl url) -> QCoro::Task<Result<FetchedFile>> {
            ++fetches;
            return [](QUrl u) -> QCoro::Task<Result<FetchedFile>> {
                co_return FetchedFile{u.path().toUtf8()};
            }(url);
        },
        clock);
    auto fetch = [&](const char* key) {
        clock.advance(1s);
        return await(cache.getSingleFile(QStringLiteral("https://h/") + QString::fromUtf8(key),
                                         QString::fromUtf8(key)));
    };
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_TRUE(fetch(key).has_value());
    }
    clock.advance(1s);
    ASSERT_TRUE(await(cache.getFileFromCache(QStringLiteral("a")))->has_value()); // a is used again
    ASSERT_TRUE(fetch("d").has_value());
    EXPECT_EQ(cache.recordCount(), 3);
    EXPECT_FALSE(await(cache.getFileFromCache(QStringLiteral("b")))->has_value()); // least used
    EXPECT_TRUE(await(cache.getFileFromCache(QStringLiteral("a")))->has_value());
    EXPECT_EQ(filesIn(cache.config().folder).size(), 3 + 1); // three files and the index
    // A file is valid while fresh: no second fetch.
    EXPECT_EQ(fetches, 4);
    ASSERT_TRUE(fetch("a").has_value());
    EXPECT_EQ(fetches, 4);

    // Fifteen days without use: everything but the next file goes.
    clock.advance(std::chrono::hours(24 * 15));
    ASSERT_TRUE(fetch("e").has_value());
    EXPECT_EQ(cache.recordCount(), 1);
    EXPECT_EQ(filesIn(cache.config().folder).size(), 1 + 1);

    // Past its validity a recorded file is still found, though a fetch would renew it.
    clock.advance(std::chrono::hours(24 * 13));
    EXPECT_TRUE(await(cache.getFileFromCache(QStringLiteral("e")))->has_value());
    clock.advance(std::chrono::hours(24 * 2));
    EXPECT_TRUE(await(cache.getFileFromCache(QStringLiteral("e")))->has_value());
    ASSERT_TRUE(fetch("e").has_value());
    EXPECT_EQ(fetches, 6);

    // The bookkeeping survives a restart; emptying removes every file.
    AudioCacheManager again(
        cache.config(),
        [](QUrl) -> QCoro::Task<Result<FetchedFile>> {
            return []() -> QCoro::Task<Result<FetchedFile>> {
                co_return failure(OndrelError{.message = QStringLiteral("x")});
            }();
        },
        clock);
    EXPECT_TRUE(await(again.getFileFromCache(QStringLiteral("e")))->has_value());
    EXPECT_FALSE(await(again.emptyCache()).has_value());
    EXPECT_EQ(filesIn(cache.config().folder).size(), 1); // the index alone
    EXPECT_EQ(QFile::permissions(cache.config().folder) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

class AudioCacheOnTheStack : public ::testing::Test
{
protected:
    AudioCacheOnTheStack() { h.store->hvToken = QStringLiteral("stored-hv"); }

    std::shared_ptr<AudioCacheRepositoryImpl> makeRepository(HttpClient* client)
    {
        return std::make_shared<AudioCacheRepositoryImpl>(
            AudioCacheRepositoryImpl::Deps{.client = client,
                                           .cacheRoot = folder.path(),
                                           .currentUserId = [this] { return userId; },
                                           .hasToken = [] { return true; },
                                           .useAudioCache = [this] { return enabled; },
                                           .triggerManaged = {},
                                           .logger = nullptr},
            repoClock);
    }
    // Real waits only: the cache's own timers are on a clock the stack's harness never moves.
    CachedAudio play(AudioCacheRepositoryImpl& repo, const Message& message)
    {
        return await(repo.getAudioForMessage(message, message.messageId));
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    ondrel::testing::HttpStackHarness h;
    VirtualClock repoClock;
    std::optional<QString> userId = QStringLiteral("u1");
    bool enabled = true;
};

TEST_F(AudioCacheOnTheStack, TheCredentialGoesToTheServiceOnlyAndNamesNeverBecomePaths)
{
    auto repo = makeRepository(h.client.get());
    auto media = std::make_unique<testkit::ScriptedHttpServer>();
    h.server.enqueue("GET", "/media/own.ogg", ScriptedResponse::text(200, "own-bytes"));
    media->enqueue("GET", "/other.ogg", ScriptedResponse::text(200, "other-bytes"));
    h.server.enqueue("GET", "/media/moved.ogg",
                     ScriptedResponse::text(302, "").withHeader(
                         "Location", media->url(QStringLiteral("/moved.ogg")).toString().toUtf8()));
    media->enqueue("GET", "/moved.ogg", ScriptedResponse::text(200, "moved-bytes"));

    const CachedAudio own =
        play(*repo, withAudio(QStringLiteral("own"),
                              h.server.url(QStringLiteral("/media/own.ogg")).toString()));
    ASSERT_TRUE(own.file.has_value());
    EXPECT_FALSE(own.fromCache);
    EXPECT_EQ(fileBytes(*own.file), "own-bytes");
    EXPECT_EQ(h.server.requests().back().header("hvtoken"), "stored-hv");

    // A hostile id is hashed into the name: the file lies in the user's folder all the same.
    const Message hostile = withAudio(QStringLiteral("../../../etc/x"),
                                      media->url(QStringLiteral("/other.ogg")).toString());
    const CachedAudio other = play(*repo, hostile);
    ASSERT_TRUE(other.file.has_value());
    EXPECT_EQ(QFileInfo(*other.file).absolutePath(),
              QDir(folder.path() + QStringLiteral("/u1-message-cache")).absolutePath());
    ASSERT_EQ(media->requestCount(), 1);
    EXPECT_FALSE(media->requests()[0].hasHeader("hvtoken"));
    EXPECT_FALSE(media->requests()[0].hasHeader("Authorization"));

    // A redirect from the service to another host arrives there without the credential.
    const CachedAudio moved =
        play(*repo, withAudio(QStringLiteral("moved"),
                              h.server.url(QStringLiteral("/media/moved.ogg")).toString()));
    ASSERT_TRUE(moved.file.has_value());
    EXPECT_EQ(fileBytes(*moved.file), "moved-bytes");
    ASSERT_EQ(media->requestCount(), 2);
    EXPECT_FALSE(media->requests()[1].hasHeader("hvtoken"));

    // With the other host gone and a new process, the cached file is found, no request made.
    media.reset();
    auto restarted = makeRepository(h.client.get());
    const CachedAudio again = play(*restarted, hostile);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.file, other.file);

    // Cached states follow downloads and a clear; the size is the folder's.
    std::vector<bool> states;
    auto watching =
        restarted->wasCached(hostile.messageId, hostile.messageId).listen([&](bool cached) {
            states.push_back(cached);
        });
    testkit::drainEvents();
    ASSERT_TRUE(testkit::waitUntil([&] { return !states.empty(); }));
    EXPECT_TRUE(states.back());
    EXPECT_GT(await(restarted->getSize()), 0);
    await(restarted->clear());
    testkit::drainEvents();
    EXPECT_FALSE(states.back());
    EXPECT_EQ(await(restarted->getSize()), 0);
    EXPECT_EQ(logs.containing(QStringLiteral("Audio cache cleared successfully")).size(), 1u);
}

TEST_F(AudioCacheOnTheStack, DisabledStreamingOnlyAndUnsafeUsers)
{
    auto repo = makeRepository(h.client.get());
    enabled = false;
    const Message message =
        withAudio(QStringLiteral("m"), h.server.url(QStringLiteral("/m.ogg")).toString());
    EXPECT_FALSE(play(*repo, message).file.has_value());
    repo->cache({message});
    EXPECT_EQ(logs.containing(QStringLiteral("Cache is disabled")).size(), 1u);
    EXPECT_EQ(h.server.requestCount(), 0);
    EXPECT_FALSE(QDir(folder.path() + QStringLiteral("/u1-message-cache")).exists());

    enabled = true;
    Message streaming = message;
    streaming.audio = MessageAudio{.id = QStringLiteral("a"),
                                   .streamingUrl = QStringLiteral("https://live/x.m3u8")};
    EXPECT_FALSE(play(*repo, streaming).file.has_value());
    repo->cache({streaming, streaming});
    EXPECT_EQ(repo->queuedPrefetches(), 0);
    repo->cache({message, message});
    EXPECT_EQ(repo->queuedPrefetches(), 1);
    userId = QStringLiteral("u2");
    repo->cache({withAudio(QStringLiteral("n"), QStringLiteral("https://h/n.ogg"))});
    EXPECT_EQ(repo->queuedPrefetches(), 1) << "another user's tasks went";

    // A user id that could climb out of the cache folder never names one.
    for (const char* id : {"..", "../../x", "a/b", "a\\b", "."}) {
        EXPECT_FALSE(AudioCacheRepositoryImpl::isSafeUserId(QString::fromUtf8(id))) << id;
    }
    EXPECT_TRUE(AudioCacheRepositoryImpl::isSafeUserId(QStringLiteral("user-1_a.b@c")));
    userId = QStringLiteral("../escape");
    await(repo->clear());
    EXPECT_FALSE(QDir(folder.path() + QStringLiteral("/../escape-message-cache")).exists());
}

TEST(AudioCachePrefetchTest, ARouteThatNeverAnswersIsTriedFourTimesInAll)
{
    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    VirtualClock clock;
    SystemClock realClock;
    auto held = std::make_unique<testkit::ScriptedHttpServer>();
    testkit::ScriptedHttpServer& server = *held;
    server.setDefaultResponse(ScriptedResponse::text(200, "late").withDelay(10min));
    HttpClient client(HttpClientOptions{.baseUrl = server.baseUrl().toString()}, realClock);
    NetworkRequestManager queue(
        clock, [] { return 0.5; }, nullptr);
    auto repo = std::make_shared<AudioCacheRepositoryImpl>(
        AudioCacheRepositoryImpl::Deps{
            .client = &client,
            .cacheRoot = folder.path(),
            .currentUserId = [] { return std::optional<QString>(QStringLiteral("u1")); },
            .hasToken = [] { return true; },
            .useAudioCache = {},
            .triggerManaged =
                [&queue](RequestType type, NetworkRequestManager::Task task) {
                    queue.addManagedRequest(type, std::move(task));
                },
            .logger = nullptr},
        clock);
    repo->cache(
        {withAudio(QStringLiteral("slow"), server.url(QStringLiteral("/slow.ogg")).toString())});
    for (int attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(server.waitForRequests(attempt)) << attempt;
        clock.advance(30s); // the download's time-out
        testkit::drainEvents();
        clock.advance(5s); // the queue's back-off
        testkit::drainEvents();
    }
    clock.advance(2min);
    testkit::drainEvents();
    EXPECT_FALSE(server.waitForRequests(5, 300ms));
    EXPECT_EQ(server.requestCount(), 4);
    EXPECT_EQ(repo->queuedPrefetches(), 0);
    EXPECT_EQ(logs.containing(QStringLiteral("[AudioCache] Dropping prefetch slow-slow after 4 "
                                             "attempts"))
                  .size(),
              1u);
    EXPECT_TRUE(queue.requestSnapshots().empty());

    // The abandoned transfers end when the server goes.
    held.reset();
    EXPECT_TRUE(testkit::waitUntil([&] { return client.transport().activeTransfers() == 0; }));
    testkit::drainEvents();
}

// A short Ogg Opus file made by opusenc from a generated tone.
QByteArray opusTone()
{
    testkit::TempFolder work;
    const int rate = 48000;
    const int samples = rate / 2;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    QByteArray wav("RIFF");
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    wav += le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
    const QString in = work.path() + QStringLiteral("/tone.wav");
    const QString out = work.path() + QStringLiteral("/tone.opus");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        return {};
    }
    file.close();
    QProcess encoder;
    encoder.start(QStringLiteral("opusenc"), {QStringLiteral("--quiet"), in, out});
    if (!encoder.waitForFinished(30'000) || encoder.exitCode() != 0) {
        return {};
    }
    return fileBytes(out);
}

TEST(AudioCacheStandInTest, RealOpusIsFoundOnceTheStandInIsStopped)
{
    ondrel::testing::RecordedLogs logs;
    const QByteArray opus = opusTone();
    ASSERT_TRUE(opus.startsWith("OggS")) << "opusenc (opus-tools) must be installed";

    // A stand-in of this test's own, so it can be stopped.
    const QByteArray sharedInfo = qgetenv("ONDREL_SERVICE_INFO");
    qunsetenv("ONDREL_SERVICE_INFO");
    auto service = std::make_unique<testkit::StandInService>();
    if (!sharedInfo.isEmpty()) {
        qputenv("ONDREL_SERVICE_INFO", sharedInfo);
    }
    ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
    ASSERT_TRUE(service->startedHere());

    testkit::TempFolder folder;
    VirtualClock clock;
    SystemClock realClock;
    HttpClient control(HttpClientOptions{}, realClock);
    const QString messageId =
        QStringLiteral("cache-m-") + QString::fromLatin1(testkit::StandInService::newScope());
    HttpRequest upload = control.newRequest(
        QStringLiteral("POST"),
        service
            ->url(QStringLiteral("/__control/audio/") + messageId + QStringLiteral("?audio_id=a1"))
            .toString());
    upload->body = HttpBody::fromBytes(opus);
    upload->headers.set(QStringLiteral("content-type"), QStringLiteral("application/octet-stream"));
    ASSERT_TRUE(await(control.fetch(upload)).has_value());

    HttpClient client(HttpClientOptions{.baseUrl = service->baseUrl().toString()}, realClock);
    auto make = [&] {
        return std::make_shared<AudioCacheRepositoryImpl>(
            AudioCacheRepositoryImpl::Deps{
                .client = &client,
                .cacheRoot = folder.path(),
                .currentUserId = [] { return std::optional<QString>(QStringLiteral("u1")); },
                .hasToken = [] { return true; },
                .useAudioCache = {},
                .triggerManaged = {},
                .logger = nullptr},
            clock);
    };
    const Message message = withAudio(
        messageId,
        service->url(QStringLiteral("/media/") + messageId + QStringLiteral("/a1/audio.ogg"))
            .toString());
    auto repo = make();
    const CachedAudio fetched = await(repo->getAudioForMessage(message, messageId));
    ASSERT_TRUE(fetched.file.has_value());
    EXPECT_EQ(fileBytes(*fetched.file), opus);

    service.reset(); // stopped
    auto restarted = make();
    const CachedAudio cached = await(restarted->getAudioForMessage(message, messageId));
    EXPECT_TRUE(cached.fromCache);
    ASSERT_TRUE(cached.file.has_value());
    EXPECT_EQ(fileBytes(*cached.file), opus);
    // Audio never fetched cannot be had now: no file, the player streams.
    const CachedAudio missing = await(restarted->getAudioForMessage(
        withAudio(QStringLiteral("other"), message.audio->url.value()), QStringLiteral("other")));
    EXPECT_FALSE(missing.file.has_value());
    EXPECT_EQ(
        logs.containing(QStringLiteral("[AudioCache] On-demand download failed for other-other"))
            .size(),
        1u);
}

} // namespace
