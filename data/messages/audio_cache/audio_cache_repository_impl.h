#pragma once

#include "api/resilience/network_request_manager.h"
#include "api/resilience/request_type.h"
#include "data/messages/audio_cache/audio_cache_manager.h"
#include "domain/messages/audio_cache_repository.h"

#include <QHash>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

namespace ondrel {

class HttpClient;

// The signed-in user's cache of message audio files: one `AudioCacheManager` per user (key
// "<user id>-message-cache", its folder under the per-user cache location, owner-only), on-demand
// downloads for the player (at most 30 s, then the player streams), prefetching through the
// managed-request queue (one file at a time; a file that keeps failing is tried four times in
// all, connectivity failures wait for the network) and the cached state of each audio key.
//
// Files are fetched through the first client's HTTP stack, which gives the service's credential
// only to the service's own origin and drops it on a redirect elsewhere; nothing here sets a
// credential. A user id outside a plain alphabet never names a folder. Event loop only; made with
// `std::make_shared`.
class AudioCacheRepositoryImpl final : public AudioCacheRepository,
                                       public std::enable_shared_from_this<AudioCacheRepositoryImpl>
{
public:
    static constexpr std::chrono::milliseconds kDownloadTimeout{30'000};
    static constexpr int kMaxPrefetchRetries = 3;

    struct Deps
    {
        // The first client, its chain installed (the credential step and its base URL).
        HttpClient* client = nullptr;
        // The per-user cache location (`AppStoragePaths`); each user's folder lies inside.
        QString cacheRoot = {};
        // The signed-in user's id; none when no profile is stored.
        std::function<std::optional<QString>()> currentUserId = {};
        // A service credential is stored (downloads are pointless without one).
        std::function<bool()> hasToken = {};
        // The configuration's "use_audio_cache" (true when the flag is absent); empty: true.
        std::function<bool()> useAudioCache = {};
        // `NetworkRequestDispatcher::triggerManaged` with the request type and the batch.
        std::function<void(RequestType, NetworkRequestManager::Task)> triggerManaged = {};
        // Null: the named logger "AudioCacheRepositoryImpl".
        std::shared_ptr<OndrelLogger> logger = {};
    };

    AudioCacheRepositoryImpl(Deps deps, Clock& clock);

    bool isEnabled() override;
    QCoro::Task<CachedAudio> getAudioForMessage(Message message, QString variant) override;
    void cache(QList<Message> messages) override;
    Stream<bool> wasCached(QString messageId, QString variant) override;
    QCoro::Task<qint64> getSize() override;
    QCoro::Task<void> clear() override;

    // The prefetch batch the managed-request queue runs.
    QCoro::Task<NetworkOutcome> processPrefetchBatch();
    qsizetype queuedPrefetches() const { return m_prefetchOrder.size(); }
    // "<message id>-<variant>".
    static QString audioKeyOf(const QString& messageId, const QString& variant);
    // A user id that may name a folder: letters, digits, ".", "_", "-" and "@", not "." or "..".
    static bool isSafeUserId(const QString& userId);

private:
    struct PrefetchTask
    {
        QString key;
        QString url;
        int attempts = 0;
    };

    std::optional<QString> cacheKey();
    AudioCacheManager& manager();
    QString folderOf(const QString& cacheKey) const;
    QCoro::Task<Result<QString>> download(QString key, QString url,
                                          std::optional<std::chrono::milliseconds> timeout);
    BehaviorSubject<bool>& cachedState(const QString& key);
    void setCached(const QString& key, bool cached);
    void addTask(PrefetchTask task);
    void schedulePrefetch();

    HttpClient* m_client;
    QString m_cacheRoot;
    std::function<std::optional<QString>()> m_currentUserId;
    std::function<bool()> m_hasToken;
    std::function<bool()> m_useAudioCache;
    std::function<void(RequestType, NetworkRequestManager::Task)> m_triggerManaged;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    std::optional<QString> m_lastCacheKey;
    QHash<QString, std::shared_ptr<AudioCacheManager>> m_managers;
    QStringList m_prefetchOrder;
    QHash<QString, PrefetchTask> m_prefetch;
    std::optional<QString> m_prefetchOwner;
    QHash<QString, std::shared_ptr<BehaviorSubject<bool>>> m_cached;
};

} // namespace ondrel
