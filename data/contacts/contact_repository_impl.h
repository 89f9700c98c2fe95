#pragma once

#include "api/resilience/network_request_manager.h"
#include "api/resilience/request_type.h"
#include "api/resilience/retry_policy.h"
#include "data/contacts/local_contact_data_source_impl.h"
#include "data/contacts/remote_contact_data_source.h"
#include "data/core/request_time_info_repository.h"
#include "domain/contacts/contact_repository.h"
#include "domain/contacts/remote_lookup_search.h"
#include "domain/core/ondrel_logger.h"
#include "domain/session/fetch_debouncer.h"
#include "domain/users/remote_user_profile_data_source.h"
#include "platform/async/clock.h"

#include <QHash>
#include <QSet>
#include <chrono>
#include <functional>
#include <memory>

namespace ondrel {

// The contact repository: the local contact store first, the remote contact source for what is
// missing. Besides the reads, watches and merges of `ContactRepository` it keeps the contacts in
// step with the service (an incremental sync on the cursor "contacts-sync", a prime sync of the
// first 50 contacts, the clean-up of contacts the service no longer lists), refreshes online
// states in batches, and retries fetches that failed for a passing reason through the
// managed-request queue.
//
// Everything belongs to the signed-in account: `clear` moves the account generation on, and
// every answer that arrives afterwards for work started before (fetches, syncs, retries,
// online-status batches) is dropped instead of being stored for the next account; the retry set
// and the watchers' fetch marks are emptied too. Event loop only; made with `create`. Work
// running in the background keeps the repository alive until it ends.
class ContactRepositoryImpl final : public ContactRepository,
                                    public std::enable_shared_from_this<ContactRepositoryImpl>
{
public:
    // `NetworkRequestDispatcher::triggerManaged` with the request type, the run and its policy.
    using TriggerManaged =
        std::function<void(RequestType, NetworkRequestManager::Task, RetryPolicy)>;

    struct Deps
    {
        std::shared_ptr<RemoteContactDataSource> remote;
        std::shared_ptr<LocalContactDataSourceImpl> local;
        // Null: reverse lookups answer a missing answer.
        std::shared_ptr<RemoteLookupSearch> lookup;
        std::shared_ptr<RequestTimeInfoRepository> cursors;
        std::shared_ptr<RemoteUserProfileDataSource> userProfiles;
        // Empty: failed fetches are not retried.
        TriggerManaged triggerManaged;
        // Null: the named logger "ContactRepository".
        std::shared_ptr<OndrelLogger> logger;
    };

    static inline const QString kSyncCursorId = QStringLiteral("contacts-sync");
    static constexpr int kSyncBatchSize = 500;
    static constexpr int kPrimeSize = 50;
    static constexpr std::chrono::seconds kSyncOverlap{5};
    static constexpr std::chrono::milliseconds kOnlineStatusWindow{500};
    static constexpr std::chrono::seconds kOnlineStatusCooldown{300};
    static constexpr std::chrono::seconds kOnlineStatusFailureCooldown{20};

    // 500 ms doubling to 30 s with jitter, 30 s per attempt, four attempts.
    static RetryPolicy contactRetryPolicy();

    static std::shared_ptr<ContactRepositoryImpl> create(Deps deps, Clock& clock);
    ~ContactRepositoryImpl() override;

    // --- Reads
    QCoro::Task<Result<std::optional<Contact>>> getById(QString id) override;
    QCoro::Task<Result<QList<Contact>>> getByIds(QStringList ids) override;
    QCoro::Task<Result<QList<Contact>>> getContactsByIds(QStringList ids,
                                                         bool waitOnServer) override;
    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids,
                                                                     bool waitOnServer) override;
    QCoro::Task<Result<QList<Contact>>> readByIds(QStringList ids) override;
    std::optional<Contact> peekContact(const QString& id) override;
    QCoro::Task<Result<QList<Contact>>> getAll() override;
    QCoro::Task<Result<QList<Contact>>> getAllLocal() override;
    QCoro::Task<Result<QSet<QString>>> readNotNotifiedContacts(QStringList ids) override;
    QCoro::Task<Result<qint64>> getLocalContactsCount() override;
    QCoro::Task<Result<qint64>> getLocalDatabaseSize() override;
    int getPeekCacheSize() const override;
    void clearPeekCache() override;

    // --- Watches
    Stream<Result<std::optional<Contact>>> watchById(QString id) override;
    Stream<Result<std::optional<Contact>>> watchOne(QString id) override;
    Stream<Result<QList<Contact>>> watchByIds(QStringList ids) override;
    Stream<Result<QList<Contact>>> watchAll() override;
    Stream<Result<QList<Contact>>> watchAllPhoneContacts() override;
    Stream<Result<QList<Contact>>> watchSearchContacts(SearchFilter filter) override;
    QCoro::Task<Result<QList<Contact>>> searchContacts(SearchFilter filter) override;

    // --- Writes
    QCoro::Task<VoidResult> saveContact(Contact contact, bool isFromServer) override;
    QCoro::Task<VoidResult> saveContacts(QList<Contact> contacts, bool isFromAddressBook) override;

    // --- The service
    QCoro::Task<std::optional<PublicContactInfo>> getPublicContactInfo(QString id) override;
    QCoro::Task<Result<ContactProfile>> getContactProfile(QString userId) override;
    QCoro::Task<Result<ReverseLookupResult>>
    getUserIdsByReverseLookup(ReverseLookup lookup) override;
    QCoro::Task<Result<QList<ContactLookupInfo>>>
    postContactsInfo(QStringList hashedValues) override;

    // --- Sync (contact_repository_sync.cpp)
    QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext context) override;
    QCoro::Task<VoidResult> checkForContactsUpdates() override;
    QCoro::Task<void> cleanUpContacts() override;

    // --- Online status (contact_repository_online_status.cpp)
    void refreshOnlineStatus(const Contact& contact) override;

    // Logout: a new account generation, the sync cursor and the prime mark reset, the online
    // states, the retry set and the watchers' fetch marks forgotten, every stored contact
    // deleted.
    QCoro::Task<void> clear() override;

    // The store's order kept for an empty term; else best score first, ties by the lower-cased
    // full name.
    static QList<Contact> sortBySearchScore(QList<Contact> contacts, const SearchFilter& filter);
    // The ids waiting for the retry, in the order they failed.
    QStringList failedContactIds() const { return m_failedContactIds; }

private:
    struct Passkey
    {
    };

public:
    ContactRepositoryImpl(Passkey, Deps deps, Clock& clock);

private:
    using OnlineStatusDebouncer = FetchDebouncer<QString, LastSeen>;

    // Server data over the stored rows: names, image, workspaces and (when given) the update
    // time of the service win, the rest stays.
    static Contact mergedFromServer(const Contact& stored, const Contact& given,
                                    bool takeUpdateTime);
    // Stores what a fetch of `generation` brought, unless the account changed meanwhile.
    QCoro::Task<VoidResult> saveFetched(QList<Contact> contacts, quint64 generation);
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    void scheduleContactRetry(const QStringList& ids);
    void removeFromRetry(const QStringList& ids);
    static QCoro::Task<NetworkOutcome>
    flushFailedContacts(std::weak_ptr<ContactRepositoryImpl> weak);

    // A watcher's fetch of the ids it misses, one at a time per key.
    void startWatchFetch(const QString& key, const QStringList& ids, bool single);
    static QCoro::Task<void> watchFetch(std::shared_ptr<ContactRepositoryImpl> self, QString key,
                                        QStringList ids, bool single, quint64 generation);
    static QCoro::Task<void> fetchInBackground(std::shared_ptr<ContactRepositoryImpl> self,
                                               QStringList ids);

    QCoro::Task<VoidResult> incrementalSync();
    QCoro::Task<VoidResult> primeContacts();
    QCoro::Task<VoidResult> saveSyncCursor(std::optional<DateTime> time);
    static std::optional<DateTime> newestServerTime(const QList<ContactIndexInfo>& index);

    bool isOnlineStatusInCooldown(const QString& userId);
    OnlineStatusDebouncer& onlineStatusDebouncer();
    static QCoro::Task<Result<QHash<QString, LastSeen>>>
    fetchAndPersistOnlineStatus(std::weak_ptr<ContactRepositoryImpl> weak, QList<QString> ids);
    QCoro::Task<VoidResult> persistOnlineStatus(QList<QString> ids, QHash<QString, LastSeen> seen,
                                                quint64 generation);
    void resetOnlineStatus();

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    bool m_isPrimed = false;
    // The account generation (`clear` moves it on).
    quint64 m_generation = 0;
    std::unique_ptr<OnlineStatusDebouncer> m_onlineStatusDebouncer;
    QHash<QString, SysTime> m_onlineStatusCooldownUntil;
    QSet<QString> m_watchFetchInFlight;
    QStringList m_failedContactIds;
    QSet<QString> m_failedContactIdSet;
};

} // namespace ondrel
