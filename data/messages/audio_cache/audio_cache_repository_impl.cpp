#include "data/messages/audio_cache/audio_cache_repository_impl.h"

#include "api/http/http_client.h"
#include "api/http/timeout_exception.h"
#include "api/resilience/network_failure_mapping.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ondrel {

namespace {

// The bytes at `url` through the first client's stack (which decides the credential).
QCoro::Task<Result<FetchedFile>> fetchThrough(HttpClient* client, QUrl url)
{
    const QString scheme = url.scheme().toLower();
    if (client == nullptr ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        co_return failure(OndrelError{.message = QStringLiteral("Unsupported audio address")});
    }
    HttpRequest request = client->newRequest(QStringLiteral("GET"), url.toString());
    request->responseType = ResponseType::bytes;
    HttpResult result = co_await client->fetch(request);
    if (!result) {
        co_return failure(ondrelErrorFromException(result.error()));
    }
    co_return FetchedFile{result->body.bytes()};
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Empties the folder and makes it again, owner-only; false when that failed.
bool sweepFolder(const QString& folder)
{
    if (!QDir(folder).removeRecursively() || !QDir().mkpath(folder)) {
        return false;
    }
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
}

} // namespace

AudioCacheRepositoryImpl::AudioCacheRepositoryImpl(Deps deps, Clock& clock)
    : m_client(deps.client), m_cacheRoot(std::move(deps.cacheRoot)),
      m_currentUserId(std::move(deps.currentUserId)), m_hasToken(std::move(deps.hasToken)),
      m_useAudioCache(std::move(deps.useAudioCache)),
      m_triggerManaged(std::move(deps.triggerManaged)), m_clock(clock),
      m_logger(deps.logger ? std::move(deps.logger)
                           : LoggerFactory::getLogger(QStringLiteral("AudioCacheRepositoryImpl")))
{}

QString AudioCacheRepositoryImpl::audioKeyOf(const QString& messageId, const QString& variant)
{
    return messageId + QLatin1Char('-') + variant;
}

bool AudioCacheRepositoryImpl::isSafeUserId(const QString& userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._@-]{1,128}$"));
    return userId != QLatin1String(".") && userId != QLatin1String("..") &&
           plain.match(userId).hasMatch();
}

bool AudioCacheRepositoryImpl::isEnabled()
{
    return m_useAudioCache ? m_useAudioCache() : true;
}

std::optional<QString> AudioCacheRepositoryImpl::cacheKey()
{
    const std::optional<QString> userId = m_currentUserId ? m_currentUserId() : std::nullopt;
    if (userId && !userId->isEmpty()) {
        if (isSafeUserId(*userId)) {
            m_lastCacheKey = *userId + QStringLiteral("-message-cache");
            return m_lastCacheKey;
        }
        m_logger->e(QStringLiteral("The user id cannot name an audio cache folder"));
    }
    if (m_lastCacheKey) {
        return m_lastCacheKey;
    }
    if (!userId || userId->isEmpty()) {
        m_logger->e(QStringLiteral("User id is null and no cache key was ever resolved"));
    }
    return std::nullopt;
}

QString AudioCacheRepositoryImpl::folderOf(const QString& key) const
{
    return m_cacheRoot + QLatin1Char('/') + key;
}

AudioCacheManager& AudioCacheRepositoryImpl::manager()
{
    const QString key = cacheKey().value_or(QStringLiteral("null-message-cache"));
    auto held = m_managers.find(key);
    if (held == m_managers.end()) {
        HttpClient* client = m_client;
        held = m_managers.insert(
            key, std::make_shared<AudioCacheManager>(
                     AudioCacheManager::Config{.cacheKey = key,
                                               .folder = folderOf(key),
                                               .stalePeriod = std::chrono::seconds(1'209'600),
                                               .maxNrOfCacheObjects = 200},
                     [client](QUrl url) { return fetchThrough(client, std::move(url)); }, m_clock));
    }
    return **held;
}

BehaviorSubject<bool>& AudioCacheRepositoryImpl::cachedState(const QString& key)
{
    auto held = m_cached.find(key);
    if (held == m_cached.end()) {
        held = m_cached.insert(key, std::make_shared<BehaviorSubject<bool>>());
    }
    return **held;
}

void AudioCacheRepositoryImpl::setCached(const QString& key, bool cached)
{
    cachedState(key).add(cached);
}

QCoro::Task<Result<QString>>
AudioCacheRepositoryImpl::download(QString key, QString url,
                                   std::optional<std::chrono::milliseconds> timeout)
{
    auto self = shared_from_this();
    if (!m_hasToken || !m_hasToken()) {
        co_return failure(
            OndrelError{.message = QStringLiteral("Missing auth token for audio download")});
    }
    auto fetching = manager().getSingleFile(url, key);
    Result<QString> file;
    if (timeout) {
        std::optional<Result<QString>> inTime =
            co_await withTimeout(m_clock, std::move(fetching), *timeout);
        if (!inTime) {
            co_return failure(
                OndrelError::fromException(std::make_shared<TimeoutException>(*timeout)));
        }
        file = std::move(*inTime);
    } else {
        file = co_await std::move(fetching);
    }
    if (file) {
        setCached(key, true);
    }
    co_return file;
}

QCoro::Task<CachedAudio> AudioCacheRepositoryImpl::getAudioForMessage(Message message,
                                                                      QString variant)
{
    auto self = shared_from_this();
    CachedAudio answer;
    if (!isEnabled()) {
        co_return answer;
    }
    const QString key = audioKeyOf(message.messageId, variant);
    auto looking = manager().getFileFromCache(key);
    const Result<std::optional<QString>> found = co_await std::move(looking);
    if (!found) {
        m_logger->e(QStringLiteral("Error getting file from cache"), {.cause = found.error()});
    } else if (*found) {
        setCached(key, true);
        co_return CachedAudio{.file = **found, .fromCache = true};
    }
    const bool downloadable = message.audio && !message.audio->isStreaming() &&
                              message.audio->url && !message.audio->url->isEmpty();
    if (m_hasToken && m_hasToken() && downloadable) {
        // Bounded, so a stalled transfer falls back to streaming instead of holding the player.
        Result<QString> file = co_await download(key, *message.audio->url, kDownloadTimeout);
        if (file) {
            co_return CachedAudio{.file = *file, .fromCache = false};
        }
        m_logger->e(QStringLiteral("[AudioCache] On-demand download failed for ") + key +
                        QStringLiteral(", falling back to streaming"),
                    {.cause = file.error()});
    }
    co_return answer;
}

void AudioCacheRepositoryImpl::cache(QList<Message> messages)
{
    if (!isEnabled()) {
        m_logger->d(QStringLiteral("Cache is disabled"));
        return;
    }
    for (const Message& message : messages) {
        if (message.status == MessageStatus::canceled || message.status == MessageStatus::deleted) {
            continue;
        }
        if (!message.audio || !message.audio->url || message.audio->url->isEmpty()) {
            continue; // streaming-only audio is never prefetched
        }
        addTask(PrefetchTask{.key = audioKeyOf(message.messageId, message.messageId),
                             .url = *message.audio->url,
                             .attempts = 0});
    }
    schedulePrefetch();
}

void AudioCacheRepositoryImpl::addTask(PrefetchTask task)
{
    const std::optional<QString> owner = m_currentUserId ? m_currentUserId() : std::nullopt;
    if (owner != m_prefetchOwner) {
        m_prefetchOrder.clear();
        m_prefetch.clear();
        m_prefetchOwner = owner;
    }
    if (m_prefetch.contains(task.key)) {
        return; // the queued task keeps its place and its attempts
    }
    m_prefetchOrder.append(task.key);
    m_prefetch.insert(task.key, std::move(task));
}

void AudioCacheRepositoryImpl::schedulePrefetch()
{
    if (m_prefetchOrder.isEmpty() || !m_triggerManaged) {
        return;
    }
    std::weak_ptr<AudioCacheRepositoryImpl> weak = weak_from_this();
    m_triggerManaged(
        RequestType::cacheAudioPrefetch, [weak](CallContext) -> QCoro::Task<NetworkOutcome> {
            return [](std::weak_ptr<AudioCacheRepositoryImpl> w) -> QCoro::Task<NetworkOutcome> {
                auto self = w.lock();
                if (!self) {
                    co_return NetworkOutcome::success();
                }
                co_return co_await self->processPrefetchBatch();
            }(weak);
        });
}

QCoro::Task<NetworkOutcome> AudioCacheRepositoryImpl::processPrefetchBatch()
{
    auto self = shared_from_this();
    while (!m_prefetchOrder.isEmpty()) {
        if (!m_hasToken || !m_hasToken()) {
            break; // the tasks stay for the next batch
        }
        const QString key = m_prefetchOrder.front();
        const QString url = m_prefetch.value(key).url;
        auto drop = [this](const QString& k) {
            m_prefetchOrder.removeAll(k);
            m_prefetch.remove(k);
        };
        auto looking = manager().getFileFromCache(key);
        const Result<std::optional<QString>> cached = co_await std::move(looking);
        if (cached && *cached) {
            drop(key);
            continue;
        }
        Result<QString> file = co_await download(key, url, kDownloadTimeout);
        if (file) {
            drop(key);
            continue;
        }
        if (isConnectivityFailure(file.error())) {
            co_return NetworkOutcome::of(NetworkOutcomeKind::connectivity, file.error());
        }
        auto task = m_prefetch.find(key);
        if (task == m_prefetch.end()) {
            continue; // cleared meanwhile
        }
        if (task->attempts < kMaxPrefetchRetries) {
            ++task->attempts;
            co_return NetworkOutcome::of(NetworkOutcomeKind::knownRetryable, file.error());
        }
        m_logger->w(QStringLiteral("[AudioCache] Dropping prefetch %1 after %2 attempts: %3")
                        .arg(key)
                        .arg(task->attempts + 1)
                        .arg(file.error().toString()));
        drop(key);
    }
    co_return NetworkOutcome::success();
}

Stream<bool> AudioCacheRepositoryImpl::wasCached(QString messageId, QString variant)
{
    const QString key = audioKeyOf(messageId, variant);
    Stream<bool> state = cachedState(key).stream();
    struct Lookup
    {
        static QCoro::Task<void> run(std::weak_ptr<AudioCacheRepositoryImpl> weak, QString key)
        {
            auto self = weak.lock();
            if (!self) {
                co_return;
            }
            if (!self->isEnabled()) {
                self->setCached(key, false);
                co_return;
            }
            auto looking = self->manager().getFileFromCache(key);
            const Result<std::optional<QString>> found = co_await std::move(looking);
            if (!found) {
                self->m_logger->e(QStringLiteral("Error getting file from cache"),
                                  {.cause = found.error()});
            }
            self->setCached(key, found && found->has_value());
        }
    };
    runDetached(Lookup::run(weak_from_this(), key), QStringLiteral("audio cache lookup"));
    return state;
}

QCoro::Task<qint64> AudioCacheRepositoryImpl::getSize()
{
    auto self = shared_from_this();
    const std::optional<QString> key = cacheKey();
    if (!key) {
        co_return 0;
    }
    const QString folder = folderOf(*key);
    auto measuring = runBlocking(
        [folder]() -> qint64 { return QFileInfo(folder).isDir() ? folderBytes(folder) : 0; });
    co_return co_await measuring;
}

QCoro::Task<void> AudioCacheRepositoryImpl::clear()
{
    auto self = shared_from_this();
    m_prefetchOrder.clear();
    m_prefetch.clear();
    auto emptying = manager().emptyCache();
    if (VoidResult failed = co_await std::move(emptying)) {
        m_logger->e(QStringLiteral("Error clearing audio cache"), {.cause = *failed});
        co_return;
    }
    if (const std::optional<QString> key = cacheKey()) {
        const QString folder = folderOf(*key);
        auto sweeping =
            runBlocking([folder] { return !QFileInfo(folder).isDir() || sweepFolder(folder); });
        if (!co_await sweeping) {
            m_logger->e(QStringLiteral("Could not sweep the audio cache directory"));
        }
    }
    for (const auto& state : std::as_const(m_cached)) {
        state->add(false);
    }
    m_logger->d(QStringLiteral("Audio cache cleared successfully"));
}

} // namespace ondrel
