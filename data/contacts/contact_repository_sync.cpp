// The contact repository's sync: the incremental sync by update time, the prime sync and the
// clean-up of contacts the service no longer lists.
#include "data/contacts/contact_repository_impl.h"

#include <QSet>

namespace ondrel {

namespace {

QString timeText(const std::optional<DateTime>& time)
{
    return time ? time->toIso8601String() : QStringLiteral("null");
}

OndrelError syncFailure(const QString& what, const OndrelError& error)
{
    return OndrelError{.message = what + error.message,
                       .type = OndrelErrorType::custom,
                       .code = 0,
                       .cause = causeFrom(error)};
}

} // namespace

QCoro::Task<VoidResult> ContactRepositoryImpl::refreshContacts(bool isPrimeSync, CallContext)
{
    // The remote calls go through the second client, which leaves retries to its caller; the
    // managed run's context has nothing to add to them.
    if (isPrimeSync) {
        co_return co_await primeContacts();
    }
    co_return co_await incrementalSync();
}

QCoro::Task<VoidResult> ContactRepositoryImpl::checkForContactsUpdates()
{
    return refreshContacts(false, CallContext{});
}

std::optional<DateTime>
ContactRepositoryImpl::newestServerTime(const QList<ContactIndexInfo>& index)
{
    std::optional<DateTime> newest;
    for (const ContactIndexInfo& entry : index) {
        if (entry.lastUpdatedAt && (!newest || *newest < *entry.lastUpdatedAt)) {
            newest = entry.lastUpdatedAt;
        }
    }
    return newest;
}

QCoro::Task<VoidResult> ContactRepositoryImpl::saveSyncCursor(std::optional<DateTime> time)
{
    return m_deps.cursors->updateRequestTimeInfo(RequestTimeInfo{
        .id = kSyncCursorId,
        .type = RequestTimeInfoType::contacts,
        .lastRequestTime =
            time ? std::optional<qint64>(time->millisecondsSinceEpoch()) : std::nullopt,
        .cursor = {}});
}

QCoro::Task<VoidResult> ContactRepositoryImpl::incrementalSync()
{
    const QString failedSync = QStringLiteral("Failed to sync contacts: ");
    m_log->d(QStringLiteral("Starting contacts sync"));
    const quint64 generation = m_generation;
    auto cursor =
        co_await m_deps.cursors->getRequestTimeInfo(kSyncCursorId, RequestTimeInfoType::contacts);
    if (!cursor) {
        m_log->e(QStringLiteral("Error during incremental sync"), {.ex = cursor.error()});
        co_return syncFailure(failedSync, cursor.error());
    }
    if (!*cursor || !(*cursor)->hasLastRequestTime()) {
        m_log->d(QStringLiteral("No previous contacts sync found, performing prime sync"));
        co_return co_await primeContacts();
    }
    const DateTime lastSync = DateTime::fromMillisecondsSinceEpoch(*(*cursor)->lastRequestTime);
    m_log->d(QStringLiteral("Last contacts sync was at: ") + lastSync.toIso8601String());

    Result<QList<ContactIndexInfo>> index = co_await m_deps.remote->getContactIds(
        lastSync.add(-std::chrono::duration_cast<std::chrono::microseconds>(kSyncOverlap)));
    if (!index) {
        m_log->e(QStringLiteral("Failed to get contact IDs from server"), {.cause = index.error()});
        co_return index.error();
    }
    if (!isCurrent(generation)) {
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Received %1 contact IDs from server").arg(index->size()));

    if (!index->isEmpty()) {
        Result<QList<ContactIndexInfo>> local = co_await m_deps.local->readAllIndexInfo(true);
        if (!local) {
            m_log->e(QStringLiteral("Error during incremental sync"), {.ex = local.error()});
            co_return syncFailure(failedSync, local.error());
        }
        QHash<QString, ContactIndexInfo> stored;
        for (const ContactIndexInfo& entry : std::as_const(*local)) {
            stored.insert(entry.userId, entry);
        }
        m_log->d(QStringLiteral("Found %1 contacts in local database").arg(stored.size()));

        QStringList toFetch;
        for (const ContactIndexInfo& received : std::as_const(*index)) {
            const auto it = stored.constFind(received.userId);
            if (it == stored.cend()) {
                continue;
            }
            if (it->lastUpdatedAt && received.lastUpdatedAt &&
                it->lastUpdatedAt->millisecondsSinceEpoch() ==
                    received.lastUpdatedAt->millisecondsSinceEpoch()) {
                continue;
            }
            toFetch.append(received.userId);
            m_log->d(QStringLiteral("Contact %1 needs update: local=%2 vs remote=%3")
                         .arg(received.userId, timeText(it->lastUpdatedAt),
                              timeText(received.lastUpdatedAt)));
        }
        m_log->d(QStringLiteral("Need to fetch %1 updated contacts").arg(toFetch.size()));

        for (qsizetype start = 0, batch = 1; start < toFetch.size();
             start += kSyncBatchSize, ++batch) {
            const QStringList ids = toFetch.mid(start, kSyncBatchSize);
            m_log->d(QStringLiteral("Fetching batch %1 of %2 contacts").arg(batch).arg(ids.size()));
            Result<QList<Contact>> fetched = co_await m_deps.remote->fetchByIds(ids);
            if (!fetched) {
                m_log->e(QStringLiteral("Failed to fetch contacts"), {.cause = fetched.error()});
                co_return fetched.error();
            }
            if (!isCurrent(generation)) {
                co_return std::nullopt;
            }
            if (VoidResult failed = co_await saveFetched(*fetched, generation)) {
                m_log->e(QStringLiteral("Error during incremental sync"), {.ex = *failed});
                co_return syncFailure(failedSync, *failed);
            }
            m_log->d(QStringLiteral("Successfully fetched and saved %1 updated contacts")
                         .arg(fetched->size()));
        }
    }

    const std::optional<DateTime> newest = newestServerTime(*index);
    if (newest && lastSync < *newest && isCurrent(generation)) {
        if (VoidResult failed = co_await saveSyncCursor(newest)) {
            m_log->e(QStringLiteral("Error during incremental sync"), {.ex = *failed});
            co_return syncFailure(failedSync, *failed);
        }
    }
    m_log->d(QStringLiteral("Contacts sync completed successfully"));
    co_return std::nullopt;
}

QCoro::Task<VoidResult> ContactRepositoryImpl::primeContacts()
{
    const QString failedPrime = QStringLiteral("Failed to prime contacts: ");
    if (m_isPrimed) {
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Priming contacts"));
    const quint64 generation = m_generation;
    Result<QList<ContactIndexInfo>> index = co_await m_deps.remote->getContactIds(std::nullopt);
    if (!index) {
        m_log->e(QStringLiteral("Failed to get contact IDs from server for prime"),
                 {.cause = index.error()});
        co_return index.error();
    }
    QStringList ids;
    for (const ContactIndexInfo& entry : std::as_const(*index)) {
        if (ids.size() == kPrimeSize) {
            break;
        }
        ids.append(entry.userId);
    }
    if (ids.isEmpty()) {
        m_log->d(QStringLiteral("No prime contacts to fetch"));
        co_return std::nullopt;
    }
    Result<QList<Contact>> fetched = co_await m_deps.remote->fetchByIds(ids);
    if (!fetched) {
        m_log->e(QStringLiteral("Failed to fetch prime contacts"), {.cause = fetched.error()});
        co_return fetched.error();
    }
    if (!isCurrent(generation)) {
        co_return std::nullopt;
    }
    if (VoidResult failed = co_await saveFetched(*fetched, generation)) {
        m_log->e(QStringLiteral("Error priming contacts"), {.ex = *failed});
        co_return syncFailure(failedPrime, *failed);
    }
    if (!isCurrent(generation)) {
        co_return std::nullopt;
    }
    m_isPrimed = true;
    auto cursor =
        co_await m_deps.cursors->getRequestTimeInfo(kSyncCursorId, RequestTimeInfoType::contacts);
    if (!cursor) {
        m_log->e(QStringLiteral("Error priming contacts"), {.ex = cursor.error()});
        co_return syncFailure(failedPrime, cursor.error());
    }
    if ((!*cursor || !(*cursor)->hasLastRequestTime()) && isCurrent(generation)) {
        if (const std::optional<DateTime> newest = newestServerTime(*index)) {
            if (VoidResult failed = co_await saveSyncCursor(newest)) {
                m_log->e(QStringLiteral("Error priming contacts"), {.ex = *failed});
                co_return syncFailure(failedPrime, *failed);
            }
        }
    }
    m_log->d(QStringLiteral("Successfully primed %1 contacts").arg(fetched->size()));
    co_return std::nullopt;
}

QCoro::Task<void> ContactRepositoryImpl::cleanUpContacts()
{
    m_log->d(QStringLiteral("Starting contact cleanup"));
    const quint64 generation = m_generation;
    Result<QList<ContactIndexInfo>> index = co_await m_deps.remote->getContactIds(std::nullopt);
    if (!index) {
        m_log->e(QStringLiteral("Failed to get contact IDs from server during cleanup"),
                 {.cause = index.error()});
        co_return;
    }
    if (!isCurrent(generation)) {
        co_return;
    }
    Result<QList<ContactIndexInfo>> local = co_await m_deps.local->readAllIndexInfo(false);
    if (!local) {
        m_log->e(QStringLiteral("Error during contact cleanup"), {.ex = local.error()});
        co_return;
    }
    if (!local->isEmpty() && isCurrent(generation)) {
        QSet<QString> listed;
        for (const ContactIndexInfo& entry : std::as_const(*index)) {
            listed.insert(entry.userId);
        }
        // An empty but successful index removes every stored service contact: the next reads
        // fetch back whoever is still reachable.
        QStringList gone;
        for (const ContactIndexInfo& entry : std::as_const(*local)) {
            if (!entry.isPhoneContact && !listed.contains(entry.userId)) {
                gone.append(entry.userId);
            }
        }
        if (!gone.isEmpty()) {
            m_log->d(QStringLiteral("Removing %1 contacts during cleanup").arg(gone.size()));
            if (VoidResult failed = co_await m_deps.local->bulkRemove(gone)) {
                m_log->e(QStringLiteral("Error during contact cleanup"), {.ex = *failed});
                co_return;
            }
        } else {
            m_log->d(QStringLiteral("No contacts need to be removed during cleanup"));
        }
    }
    m_log->d(QStringLiteral("Contact cleanup completed successfully"));
}

} // namespace ondrel
