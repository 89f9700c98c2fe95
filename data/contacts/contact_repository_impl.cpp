#include "data/contacts/contact_repository_impl.h"

#include "api/resilience/network_failure_mapping.h"
#include "domain/contacts/search_string_sorter.h"
#include "domain/conversations/search_filter.h"
#include "domain/core/logger_factory.h"
#include "domain/users/profile_settings.h"
#include "platform/async/detached.h"
#include "platform/async/just_stream.h"

#include <algorithm>

namespace ondrel {

namespace {

// The distinct ids of `ids` that no contact of `contacts` holds, in their first order.
QStringList missingIds(const QStringList& ids, const QList<Contact>& contacts, bool keepRepeats)
{
    QSet<QString> found;
    for (const Contact& contact : contacts) {
        found.insert(contact.userId);
    }
    QStringList missing;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (found.contains(id) || (!keepRepeats && seen.contains(id))) {
            continue;
        }
        seen.insert(id);
        missing.append(id);
    }
    return missing;
}

} // namespace

RetryPolicy ContactRepositoryImpl::contactRetryPolicy()
{
    return RetryPolicy{.baseDelay = std::chrono::milliseconds(500),
                       .maxDelay = std::chrono::milliseconds(30'000),
                       .attemptTimeout = std::chrono::milliseconds(30'000),
                       .maxAttempts = 4};
}

std::shared_ptr<ContactRepositoryImpl> ContactRepositoryImpl::create(Deps deps, Clock& clock)
{
    return std::make_shared<ContactRepositoryImpl>(Passkey{}, std::move(deps), clock);
}

ContactRepositoryImpl::ContactRepositoryImpl(Passkey, Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("ContactRepository")))
{}

ContactRepositoryImpl::~ContactRepositoryImpl() = default;

// --- Reads

QCoro::Task<Result<std::optional<Contact>>> ContactRepositoryImpl::getById(QString id)
{
    if (id.isEmpty()) {
        co_return std::optional<Contact>();
    }
    Result<std::optional<Contact>> stored = co_await m_deps.local->readById(id);
    if (!stored || *stored) {
        co_return stored;
    }
    const quint64 generation = m_generation;
    QStringList one;
    one.append(id);
    Result<QList<Contact>> fetched = co_await m_deps.remote->fetchByIds(one);
    if (!isCurrent(generation)) {
        // Asked for by the previous account: nothing of it is kept or answered.
        co_return std::optional<Contact>();
    }
    if (!fetched) {
        if (fetched.error().isRetryableNetworkError()) {
            scheduleContactRetry({id});
        }
        co_return failure(fetched.error());
    }
    if (fetched->isEmpty()) {
        co_return std::optional<Contact>();
    }
    if (VoidResult failed = co_await saveFetched(*fetched, generation)) {
        co_return failure(*failed);
    }
    removeFromRetry({id});
    co_return std::optional<Contact>(fetched->first());
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::getByIds(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Contact>();
    }
    Result<QList<Contact>> stored = co_await m_deps.local->readByIds(ids);
    if (!stored) {
        co_return stored;
    }
    const QStringList missing = missingIds(ids, *stored, false);
    if (missing.isEmpty()) {
        co_return stored;
    }
    const quint64 generation = m_generation;
    Result<QList<Contact>> fetched = co_await m_deps.remote->fetchByIds(missing);
    if (!isCurrent(generation)) {
        co_return stored;
    }
    if (!fetched) {
        if (fetched.error().isRetryableNetworkError()) {
            scheduleContactRetry(missing);
        }
        m_log->w(QStringLiteral("Remote fetch failed, returning local contacts only: ") +
                 fetched.error().message);
        co_return failure(fetched.error());
    }
    if (!fetched->isEmpty()) {
        if (VoidResult failed = co_await saveFetched(*fetched, generation)) {
            co_return failure(*failed);
        }
        removeFromRetry(missing);
    }
    QList<Contact> all = *stored;
    all.append(*fetched);
    co_return all;
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::getContactsByIds(QStringList ids,
                                                                            bool waitOnServer)
{
    if (ids.isEmpty()) {
        co_return QList<Contact>();
    }
    if (waitOnServer) {
        Result<QList<Contact>> fetched = co_await getByIds(ids);
        if (fetched) {
            co_return fetched;
        }
        m_log->w(QStringLiteral("Failed to fetch contacts, returning local only: ") +
                 fetched.error().message);
        co_return co_await m_deps.local->readByIds(ids);
    }
    Result<QList<Contact>> stored = co_await m_deps.local->readByIds(ids);
    if (!stored) {
        co_return stored;
    }
    const QStringList missing = missingIds(ids, *stored, true);
    if (!missing.isEmpty()) {
        runDetached(fetchInBackground(shared_from_this(), missing),
                    QStringLiteral("ContactRepository background fetch"));
    }
    co_return stored;
}

QCoro::Task<void>
ContactRepositoryImpl::fetchInBackground(std::shared_ptr<ContactRepositoryImpl> self,
                                         QStringList ids)
{
    // What it fetches is stored; a failure changes nothing visible.
    co_await self->getByIds(std::move(ids));
}

QCoro::Task<Result<QHash<QString, Contact>>>
ContactRepositoryImpl::getContactsMapByIds(QStringList ids, bool waitOnServer)
{
    if (ids.isEmpty()) {
        co_return QHash<QString, Contact>();
    }
    ids.removeDuplicates();
    Result<QList<Contact>> contacts = co_await getContactsByIds(ids, waitOnServer);
    if (!contacts) {
        co_return failure(contacts.error());
    }
    QHash<QString, Contact> byId;
    for (const Contact& contact : *contacts) {
        byId.insert(contact.userId, contact);
    }
    co_return byId;
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::readByIds(QStringList ids)
{
    return m_deps.local->readByIds(std::move(ids));
}

std::optional<Contact> ContactRepositoryImpl::peekContact(const QString& id)
{
    return m_deps.local->peek(id);
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::getAll()
{
    Result<QList<Contact>> all = co_await m_deps.local->readAll();
    if (!all || !all->isEmpty()) {
        co_return all;
    }
    if (VoidResult failed = co_await refreshContacts(true, CallContext{})) {
        co_return failure(*failed);
    }
    co_return co_await m_deps.local->readAll();
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::getAllLocal()
{
    return m_deps.local->readAll();
}

QCoro::Task<Result<QSet<QString>>> ContactRepositoryImpl::readNotNotifiedContacts(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QSet<QString>();
    }
    Result<QList<Contact>> contacts = co_await m_deps.local->readNotNotifiedContacts(ids);
    if (!contacts) {
        co_return failure(contacts.error());
    }
    QSet<QString> userIds;
    for (const Contact& contact : *contacts) {
        userIds.insert(contact.userId);
    }
    co_return userIds;
}

QCoro::Task<Result<qint64>> ContactRepositoryImpl::getLocalContactsCount()
{
    return m_deps.local->length();
}

QCoro::Task<Result<qint64>> ContactRepositoryImpl::getLocalDatabaseSize()
{
    return m_deps.local->getLocalDatabaseSize();
}

int ContactRepositoryImpl::getPeekCacheSize() const
{
    return m_deps.local->getPeekCacheSize();
}

void ContactRepositoryImpl::clearPeekCache()
{
    m_deps.local->clearPeekCache();
}

// --- Watches

Stream<Result<std::optional<Contact>>> ContactRepositoryImpl::watchById(QString id)
{
    if (id.isEmpty()) {
        return justStream<Result<std::optional<Contact>>>(std::optional<Contact>());
    }
    std::weak_ptr<ContactRepositoryImpl> weak = weak_from_this();
    const QString key = QStringLiteral("watchById_") + id;
    return m_deps.local->watchById(id).map(
        [weak, key, id](const Result<std::optional<Contact>>& value) {
            if (value && !*value) {
                if (auto self = weak.lock()) {
                    self->startWatchFetch(key, {id}, true);
                }
            }
            return value;
        });
}

Stream<Result<std::optional<Contact>>> ContactRepositoryImpl::watchOne(QString id)
{
    return watchById(std::move(id));
}

Stream<Result<QList<Contact>>> ContactRepositoryImpl::watchByIds(QStringList ids)
{
    if (ids.isEmpty()) {
        return justStream<Result<QList<Contact>>>(QList<Contact>());
    }
    std::weak_ptr<ContactRepositoryImpl> weak = weak_from_this();
    const QString key = QStringLiteral("watchByIds_") + ids.join(QLatin1Char(','));
    return m_deps.local->watchByIds(ids).map([weak, key, ids](const Result<QList<Contact>>& value) {
        if (value) {
            const QStringList missing = missingIds(ids, *value, true);
            if (!missing.isEmpty()) {
                if (auto self = weak.lock()) {
                    self->startWatchFetch(key, missing, false);
                }
            }
        }
        return value;
    });
}

void ContactRepositoryImpl::startWatchFetch(const QString& key, const QStringList& ids, bool single)
{
    if (m_watchFetchInFlight.contains(key)) {
        return;
    }
    m_watchFetchInFlight.insert(key);
    runDetached(watchFetch(shared_from_this(), key, ids, single, m_generation),
                QStringLiteral("ContactRepository watcher fetch"));
}

QCoro::Task<void> ContactRepositoryImpl::watchFetch(std::shared_ptr<ContactRepositoryImpl> self,
                                                    QString key, QStringList ids, bool single,
                                                    quint64 generation)
{
    if (single) {
        co_await self->getById(ids.first());
    } else {
        co_await self->getByIds(ids);
    }
    // A fetch of the previous account leaves the marks of the new one alone.
    if (self->isCurrent(generation)) {
        self->m_watchFetchInFlight.remove(key);
    }
}

Stream<Result<QList<Contact>>> ContactRepositoryImpl::watchAll()
{
    return m_deps.local->watchAll();
}

Stream<Result<QList<Contact>>> ContactRepositoryImpl::watchAllPhoneContacts()
{
    return m_deps.local->watchAllPhoneContacts();
}

Stream<Result<QList<Contact>>> ContactRepositoryImpl::watchSearchContacts(SearchFilter filter)
{
    return m_deps.local->watchSearchContacts(filter).map(
        [filter](const Result<QList<Contact>>& found) -> Result<QList<Contact>> {
            if (!found) {
                return found;
            }
            return sortBySearchScore(*found, filter);
        });
}

QCoro::Task<Result<QList<Contact>>> ContactRepositoryImpl::searchContacts(SearchFilter filter)
{
    Result<QList<Contact>> found = co_await m_deps.local->searchContacts(filter);
    if (!found) {
        co_return found;
    }
    co_return sortBySearchScore(*found, filter);
}

QList<Contact> ContactRepositoryImpl::sortBySearchScore(QList<Contact> contacts,
                                                        const SearchFilter& filter)
{
    if (!filter.hasSearchTerm()) {
        return contacts;
    }
    const QString query = SearchStringSorter::combineSearchTerms({*filter.searchTerm}).toLower();
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QHash<QString, int> scores;
    for (const Contact& contact : std::as_const(contacts)) {
        scores.insert(contact.userId, SearchStringSorter::calculateContactsMultiWordScore(
                                          contact.fullName().toLower(), words, query));
    }
    std::stable_sort(contacts.begin(), contacts.end(),
                     [&scores](const Contact& a, const Contact& b) {
                         const int left = scores.value(a.userId);
                         const int right = scores.value(b.userId);
                         if (left != right) {
                             return left > right;
                         }
                         return a.fullName().toLower() < b.fullName().toLower();
                     });
    return contacts;
}

// --- Writes

Contact ContactRepositoryImpl::mergedFromServer(const Contact& stored, const Contact& given,
                                                bool takeUpdateTime)
{
    Contact merged = stored;
    merged.userId = given.userId;
    merged.id = given.userId;
    merged.firstName = given.firstName;
    merged.lastName = given.lastName.value_or(QString());
    merged.imageUrl = given.imageUrl.value_or(ProfileSettings::current()->defaultAvatarUrl());
    merged.workspaceIds = given.workspaceIds;
    merged.workspaceRoles = given.workspaceRoles;
    if (takeUpdateTime && given.lastUpdatedAt) {
        merged.lastUpdatedAt = given.lastUpdatedAt;
    }
    return merged;
}

QCoro::Task<VoidResult> ContactRepositoryImpl::saveContact(Contact contact, bool isFromServer)
{
    Result<std::optional<Contact>> stored = co_await m_deps.local->readById(contact.userId);
    if (!stored) {
        co_return stored.error();
    }
    const Contact written = *stored ? mergedFromServer(**stored, contact, isFromServer) : contact;
    if (VoidResult failed = co_await m_deps.local->upsert(written)) {
        co_return failed;
    }
    m_log->d(QStringLiteral("Saved ") + written.fullName() +
             QStringLiteral(" contact in local DB"));
    co_return std::nullopt;
}

QCoro::Task<VoidResult> ContactRepositoryImpl::saveContacts(QList<Contact> contacts,
                                                            bool isFromAddressBook)
{
    if (contacts.isEmpty()) {
        co_return std::nullopt;
    }
    if (isFromAddressBook) {
        co_return co_await m_deps.local->bulkUpsert(std::move(contacts));
    }
    co_return co_await saveFetched(std::move(contacts), m_generation);
}

QCoro::Task<VoidResult> ContactRepositoryImpl::saveFetched(QList<Contact> contacts,
                                                           quint64 generation)
{
    QStringList ids;
    for (const Contact& contact : std::as_const(contacts)) {
        ids.append(contact.userId);
    }
    Result<QList<Contact>> stored = co_await m_deps.local->readByIds(ids);
    if (!stored) {
        co_return stored.error();
    }
    if (!isCurrent(generation)) {
        co_return std::nullopt;
    }
    QHash<QString, Contact> byId;
    for (const Contact& contact : std::as_const(*stored)) {
        byId.insert(contact.userId, contact);
    }
    QList<Contact> written;
    written.reserve(contacts.size());
    for (const Contact& contact : std::as_const(contacts)) {
        const auto it = byId.constFind(contact.userId);
        written.append(it == byId.cend() ? contact : mergedFromServer(*it, contact, true));
    }
    co_return co_await m_deps.local->bulkUpsert(std::move(written));
}

// --- The service

QCoro::Task<std::optional<PublicContactInfo>>
ContactRepositoryImpl::getPublicContactInfo(QString id)
{
    Result<PublicContactInfo> card = co_await m_deps.remote->getPublicContactInfo(std::move(id));
    if (!card) {
        co_return std::nullopt;
    }
    co_return *card;
}

QCoro::Task<Result<ContactProfile>> ContactRepositoryImpl::getContactProfile(QString userId)
{
    return m_deps.remote->getContactProfile(std::move(userId));
}

QCoro::Task<Result<ReverseLookupResult>>
ContactRepositoryImpl::getUserIdsByReverseLookup(ReverseLookup lookup)
{
    if (!m_deps.lookup) {
        co_return failure(OndrelError::missingAnswer());
    }
    co_return co_await m_deps.lookup->getUserIdsByReverseLookup(std::move(lookup));
}

QCoro::Task<Result<QList<ContactLookupInfo>>>
ContactRepositoryImpl::postContactsInfo(QStringList hashedValues)
{
    return m_deps.remote->postContactsInfo(std::move(hashedValues));
}

// --- Retry of failed fetches

void ContactRepositoryImpl::scheduleContactRetry(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (!m_failedContactIdSet.contains(id)) {
            m_failedContactIdSet.insert(id);
            m_failedContactIds.append(id);
        }
    }
    m_log->d(QStringLiteral("Queued %1 contact IDs for retry. Total failed: %2")
                 .arg(ids.size())
                 .arg(m_failedContactIds.size()));
    if (!m_deps.triggerManaged) {
        return;
    }
    std::weak_ptr<ContactRepositoryImpl> weak = weak_from_this();
    m_deps.triggerManaged(
        RequestType::getContactById, [weak](CallContext) { return flushFailedContacts(weak); },
        contactRetryPolicy());
}

void ContactRepositoryImpl::removeFromRetry(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (m_failedContactIdSet.remove(id)) {
            m_failedContactIds.removeOne(id);
        }
    }
}

QCoro::Task<NetworkOutcome>
ContactRepositoryImpl::flushFailedContacts(std::weak_ptr<ContactRepositoryImpl> weak)
{
    std::shared_ptr<ContactRepositoryImpl> self = weak.lock();
    if (!self || self->m_failedContactIds.isEmpty()) {
        co_return NetworkOutcome::success();
    }
    const QStringList ids = self->m_failedContactIds;
    const quint64 generation = self->m_generation;
    self->m_log->d(QStringLiteral("Retrying %1 failed contact fetches").arg(ids.size()));
    Result<QList<Contact>> fetched = co_await self->m_deps.remote->fetchByIds(ids);
    if (!self->isCurrent(generation)) {
        co_return NetworkOutcome::success();
    }
    if (!fetched) {
        self->m_log->w(QStringLiteral("Contact retry fetch failed: ") + fetched.error().message);
        if (fetched.error().isRetryableNetworkError()) {
            co_return toNetworkOutcome(fetched.error());
        }
        co_return NetworkOutcome::success();
    }
    if (!fetched->isEmpty()) {
        if (VoidResult failed = co_await self->saveFetched(*fetched, generation)) {
            self->m_log->w(QStringLiteral("Contact retry fetch failed: ") + failed->message);
            co_return NetworkOutcome::success();
        }
    }
    self->removeFromRetry(ids);
    co_return NetworkOutcome::success();
}

// --- Logout

QCoro::Task<void> ContactRepositoryImpl::clear()
{
    ++m_generation;
    // No last request time: the next sync is a prime sync.
    RequestTimeInfo reset{.id = kSyncCursorId,
                          .type = RequestTimeInfoType::contacts,
                          .lastRequestTime = {},
                          .cursor = {}};
    if (VoidResult failed = co_await m_deps.cursors->updateRequestTimeInfo(std::move(reset))) {
        m_log->w(QStringLiteral("Failed to reset the contacts sync cursor: ") + failed->message);
    }
    m_isPrimed = false;
    resetOnlineStatus();
    // The next account must not retry, or watch-fetch, the previous one's ids.
    m_failedContactIds.clear();
    m_failedContactIdSet.clear();
    m_watchFetchInFlight.clear();
    if (VoidResult failed = co_await m_deps.local->clear()) {
        m_log->e(QStringLiteral("Failed to clear the stored contacts"), {.cause = *failed});
    }
}

} // namespace ondrel
