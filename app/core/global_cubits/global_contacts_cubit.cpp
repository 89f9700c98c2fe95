#include "app/core/global_cubits/global_contacts_cubit.h"

#include "platform/async/detached.h"

namespace ondrel {

std::optional<Contact> GlobalContactsState::operator[](const QString& userId) const
{
    const auto found = contacts.constFind(userId);
    return found == contacts.constEnd() ? std::nullopt : std::optional<Contact>(*found);
}

GlobalContactsCubit::GlobalContactsCubit(Sources sources, Clock& clock)
    : RecordWatchCubit(GlobalContactsState{}, sources.records, clock), m_sources(std::move(sources))
{
    if (m_sources.permissions) {
        safeSubscribe(m_sources.permissions().listen([this](ContactsPermissionStatus status) {
            if (status == ContactsPermissionStatus::granted ||
                status == ContactsPermissionStatus::limited) {
                clearPhoneContactImageCache();
            }
        }));
    }
}

void GlobalContactsCubit::onRecord(const QString& id, const Contact& contact)
{
    GlobalContactsState next = state();
    next.contacts.insert(id, contact);
    next.errors.remove(id);
    emitState(std::move(next));
}

void GlobalContactsCubit::onError(const QString& id, const QString& text)
{
    GlobalContactsState next = state();
    next.errors.insert(id, text);
    emitState(std::move(next));
}

void GlobalContactsCubit::afterWatchStarted(const QString& id, bool peeked)
{
    if (!peeked && m_sources.getById) {
        runDetached(resolveMissingContact(this, lifetime().token(), id),
                    QStringLiteral("contact lookup"));
    }
}

void GlobalContactsCubit::afterWatchedRecord(const Contact& contact)
{
    if (m_sources.refreshOnlineStatus) {
        m_sources.refreshOnlineStatus(contact);
    }
}

GlobalContactsState GlobalContactsCubit::withoutRecord(GlobalContactsState state,
                                                       const QString& id) const
{
    state.contacts.remove(id);
    state.errors.remove(id);
    return state;
}

QCoro::Task<void> GlobalContactsCubit::resolveMissingContact(GlobalContactsCubit* self,
                                                             LifeToken alive, QString id)
{
    auto lookup = self->m_sources.getById(id);
    const Result<std::optional<Contact>> found = co_await std::move(lookup);
    // Closed, cleaned up meanwhile, or already there through the watch: the answer is stale.
    if (!alive || !self->isWatching(id) || self->state().contacts.contains(id)) {
        co_return;
    }
    if (!found) {
        self->onError(id, found.error().message);
    } else if (!*found) {
        self->onError(id, QStringLiteral("Contact not found"));
    }
}

QCoro::Task<GlobalContactsCubit::PhoneImage>
GlobalContactsCubit::resolvePhoneContactImage(QString identifier)
{
    if (identifier.isEmpty() || !m_sources.phoneImage) {
        co_return std::nullopt;
    }
    auto cached = m_phoneImages.constFind(identifier);
    if (cached == m_phoneImages.constEnd()) {
        Completer<PhoneImage> answer;
        cached = m_phoneImages.insert(identifier, answer);
        ++m_phoneImageLookups;
        runDetached(lookUpImage(m_sources.phoneImage, identifier, answer),
                    QStringLiteral("phone contact image"));
    }
    Completer<PhoneImage> answer = *cached;
    co_return co_await answer.future();
}

QCoro::Task<void>
GlobalContactsCubit::lookUpImage(std::function<QCoro::Task<PhoneImage>(QString)> source,
                                 QString identifier, Completer<PhoneImage> answer)
{
    try {
        auto lookup = source(std::move(identifier));
        answer.complete(co_await std::move(lookup));
    } catch (...) {
        // A failed lookup stays cached, as no image, until the cache is emptied.
        answer.complete(std::nullopt);
    }
}

void GlobalContactsCubit::clearPhoneContactImageCache()
{
    m_phoneImages.clear();
    GlobalContactsState next = state();
    ++next.phoneImageCacheGeneration;
    emitState(std::move(next));
}

QCoro::Task<void> GlobalContactsCubit::resetForLogout()
{
    m_phoneImages.clear();
    co_await RecordWatchCubit::resetForLogout();
}

} // namespace ondrel
