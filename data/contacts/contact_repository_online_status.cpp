// The contact repository's online states: last-seen times asked for in batches (a sliding
// window of 500 ms), each contact at most once per cooldown, written only where they changed.
#include "data/contacts/contact_repository_impl.h"
#include "domain/session/sliding_window_scheduler.h"

namespace ondrel {

namespace {

std::optional<qint64> seenMilliseconds(const std::optional<DateTime>& time)
{
    return time ? std::optional<qint64>(time->millisecondsSinceEpoch()) : std::nullopt;
}

} // namespace

void ContactRepositoryImpl::refreshOnlineStatus(const Contact& contact)
{
    const QString userId = contact.userId;
    if (isOnlineStatusInCooldown(userId)) {
        return;
    }
    onlineStatusDebouncer().prefetch(userId);
}

bool ContactRepositoryImpl::isOnlineStatusInCooldown(const QString& userId)
{
    const auto it = m_onlineStatusCooldownUntil.constFind(userId);
    if (it == m_onlineStatusCooldownUntil.cend()) {
        return false;
    }
    if (*it > m_clock.now()) {
        return true;
    }
    m_onlineStatusCooldownUntil.erase(it);
    return false;
}

ContactRepositoryImpl::OnlineStatusDebouncer& ContactRepositoryImpl::onlineStatusDebouncer()
{
    if (!m_onlineStatusDebouncer) {
        std::weak_ptr<ContactRepositoryImpl> weak = weak_from_this();
        std::shared_ptr<OndrelLogger> log = m_log;
        m_onlineStatusDebouncer =
            std::make_unique<OnlineStatusDebouncer>(OnlineStatusDebouncer::Options{
                .fetch =
                    [weak](QList<QString> ids) { return fetchAndPersistOnlineStatus(weak, ids); },
                .scheduler = std::make_unique<SlidingWindowScheduler>(m_clock, kOnlineStatusWindow),
                .group = {},
                .onError =
                    [log](const OndrelError& error) {
                        log->e(QStringLiteral("Online status refresh failed"),
                               {.ex = LoggedError(error),
                                .stackTrace = error.stackTrace.value_or(QString())});
                    }});
    }
    return *m_onlineStatusDebouncer;
}

QCoro::Task<Result<QHash<QString, LastSeen>>>
ContactRepositoryImpl::fetchAndPersistOnlineStatus(std::weak_ptr<ContactRepositoryImpl> weak,
                                                   QList<QString> ids)
{
    std::shared_ptr<ContactRepositoryImpl> self = weak.lock();
    if (!self) {
        co_return QHash<QString, LastSeen>();
    }
    const quint64 generation = self->m_generation;
    bool succeeded = false;
    QHash<QString, LastSeen> answered;
    Result<QHash<QString, LastSeen>> seen =
        co_await self->m_deps.userProfiles->getUsersLastSeen(QStringList(ids));
    if (!self->isCurrent(generation)) {
        // Asked for by the previous account: no write and no cooldown.
        co_return QHash<QString, LastSeen>();
    }
    if (!seen) {
        self->m_log->w(QStringLiteral("Failed to fetch online status: ") + seen.error().message);
    } else {
        succeeded = true;
        answered = *seen;
        if (VoidResult failed = co_await self->persistOnlineStatus(ids, answered, generation)) {
            self->m_log->e(QStringLiteral("Error in online status batch request"), {.ex = *failed});
        }
    }
    if (self->isCurrent(generation)) {
        const SysTime until =
            self->m_clock.now() +
            (succeeded
                 ? std::chrono::duration_cast<std::chrono::microseconds>(kOnlineStatusCooldown)
                 : std::chrono::duration_cast<std::chrono::microseconds>(
                       kOnlineStatusFailureCooldown));
        for (const QString& id : std::as_const(ids)) {
            self->m_onlineStatusCooldownUntil.insert(id, until);
        }
    }
    co_return answered;
}

QCoro::Task<VoidResult> ContactRepositoryImpl::persistOnlineStatus(QList<QString> ids,
                                                                   QHash<QString, LastSeen> seen,
                                                                   quint64 generation)
{
    Result<QList<Contact>> stored = co_await m_deps.local->readByIds(QStringList(ids));
    if (!stored) {
        co_return stored.error();
    }
    if (!isCurrent(generation)) {
        co_return std::nullopt;
    }
    QList<Contact> changed;
    for (const Contact& contact : std::as_const(*stored)) {
        const auto it = seen.constFind(contact.userId);
        const std::optional<DateTime> lastSeenAt =
            it == seen.cend() ? std::nullopt : std::optional<DateTime>(it->lastSeenAt);
        const std::optional<qint64> offset =
            it == seen.cend() ? std::nullopt : it->timezoneOffsetMinutes;
        if (seenMilliseconds(contact.lastSeenAt) == seenMilliseconds(lastSeenAt) &&
            contact.timezoneOffsetMinutes == offset) {
            continue;
        }
        changed.append(
            contact.copyWithNullable({.lastSeenAt = Wrapped<DateTime>{lastSeenAt},
                                      .timezoneOffsetMinutes = Wrapped<qint64>{offset}}));
    }
    if (changed.isEmpty()) {
        co_return std::nullopt;
    }
    m_log->d(QStringLiteral("Updating online status for %1 contacts").arg(changed.size()));
    co_return co_await m_deps.local->bulkUpsert(std::move(changed));
}

void ContactRepositoryImpl::resetOnlineStatus()
{
    // Destroying the debouncer stops its window and completes its pending requests with none.
    m_onlineStatusDebouncer.reset();
    m_onlineStatusCooldownUntil.clear();
}

} // namespace ondrel
