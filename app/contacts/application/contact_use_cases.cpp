#include "app/contacts/application/contact_use_cases.h"

#include "app/contacts/application/task_stream.h"
#include "data/preferences/local_repository.h"
#include "platform/async/just_stream.h"

#include <QSet>

namespace ondrel {

namespace {

QStringList distinctIds(QStringList ids)
{
    ids.removeDuplicates();
    return ids;
}

QHash<QString, BaseUser> shownById(const QList<Contact>& contacts)
{
    QHash<QString, BaseUser> byId;
    for (const Contact& contact : contacts) {
        byId.insert(contact.userId, shownPerson(contact));
    }
    return byId;
}

QCoro::Task<std::optional<BaseUser>> publicCardOf(std::shared_ptr<ContactRepository> contacts,
                                                  QString userId)
{
    std::optional<PublicContactInfo> card =
        co_await contacts->getPublicContactInfo(std::move(userId));
    if (!card) {
        co_return std::nullopt;
    }
    co_return std::optional<BaseUser>(static_cast<const BaseUser&>(*card));
}

} // namespace

BaseUserToLoad BaseUserToLoad::of(const QString& id)
{
    BaseUserToLoad placeholder;
    placeholder.id = id;
    return placeholder;
}

BaseUser shownPerson(const Contact& contact)
{
    return contact.presented();
}

// --- GetContactUseCase

GetContactUseCase::GetContactUseCase(std::shared_ptr<ContactRepository> contacts,
                                     std::shared_ptr<LocalRepository> preferences)
    : m_contacts(std::move(contacts)), m_preferences(std::move(preferences))
{}

QCoro::Task<std::optional<BaseUser>> GetContactUseCase::call(QString userId)
{
    if (userId.isEmpty()) {
        co_return std::nullopt;
    }
    if (!m_preferences->getMyProfile()) {
        co_return co_await publicCardOf(m_contacts, userId);
    }
    Result<std::optional<Contact>> contact = co_await m_contacts->getById(userId);
    if (!contact || !*contact) {
        co_return std::nullopt;
    }
    co_return shownPerson(**contact);
}

// --- WatchContact

WatchContact::WatchContact(std::shared_ptr<ContactRepository> contacts,
                           std::shared_ptr<LocalRepository> preferences)
    : m_contacts(std::move(contacts)), m_preferences(std::move(preferences))
{}

Stream<std::optional<BaseUser>> WatchContact::call(QString userId)
{
    if (userId.isEmpty()) {
        return justStream(std::optional<BaseUser>());
    }
    if (!m_preferences->getHvToken()) {
        return streamOfTask(publicCardOf(m_contacts, userId),
                            QStringLiteral("WatchContact public card"));
    }
    return m_contacts->watchById(userId)
        .where([](const Result<std::optional<Contact>>& value) { return value.has_value(); })
        .map([](const Result<std::optional<Contact>>& value) { return *value; })
        .distinct()
        .map([](const std::optional<Contact>& contact) {
            return contact ? std::optional<BaseUser>(shownPerson(*contact)) : std::nullopt;
        });
}

// --- WatchContactsByIds

WatchContactsByIds::WatchContactsByIds(std::shared_ptr<ContactRepository> contacts)
    : m_contacts(std::move(contacts))
{}

Stream<QHash<QString, BaseUser>> WatchContactsByIds::call(QStringList userIds)
{
    if (userIds.isEmpty()) {
        return justStream(QHash<QString, BaseUser>());
    }
    return m_contacts->watchByIds(distinctIds(std::move(userIds)))
        .where([](const Result<QList<Contact>>& value) { return value.has_value(); })
        .map([](const Result<QList<Contact>>& value) { return shownById(*value); });
}

Stream<OrderedMap<QString, BaseUserOrToLoad>>
WatchContactsByIds::watchContactsByIdsWithPlaceholders(QStringList userIds)
{
    if (userIds.isEmpty()) {
        return justStream(OrderedMap<QString, BaseUserOrToLoad>());
    }
    const QStringList ids = distinctIds(std::move(userIds));
    return m_contacts->watchByIds(ids)
        .where([](const Result<QList<Contact>>& value) { return value.has_value(); })
        .map([ids](const Result<QList<Contact>>& value) {
            const QHash<QString, BaseUser> stored = shownById(*value);
            OrderedMap<QString, BaseUserOrToLoad> people;
            for (const QString& id : ids) {
                const auto it = stored.constFind(id);
                people.insert(id, it == stored.cend()
                                      ? BaseUserOrToLoad(std::in_place_type<BaseUserToLoad>,
                                                         BaseUserToLoad::of(id))
                                      : BaseUserOrToLoad(std::in_place_type<BaseUser>, *it));
            }
            return people;
        });
}

// --- GetContactsByIdsImpl

GetContactsByIdsImpl::GetContactsByIdsImpl(std::shared_ptr<ContactRepository> contacts,
                                           std::shared_ptr<LocalRepository> preferences)
    : m_contacts(std::move(contacts)), m_preferences(std::move(preferences))
{}

QCoro::Task<QHash<QString, BaseUser>> GetContactsByIdsImpl::call(QStringList userIds)
{
    if (userIds.isEmpty()) {
        co_return QHash<QString, BaseUser>();
    }
    const QStringList ids = distinctIds(std::move(userIds));
    if (!m_preferences->getHvToken()) {
        Result<QList<Contact>> stored = co_await m_contacts->readByIds(ids);
        co_return stored ? shownById(*stored) : QHash<QString, BaseUser>();
    }
    Result<QList<Contact>> contacts = co_await m_contacts->getByIds(ids);
    co_return contacts ? shownById(*contacts) : QHash<QString, BaseUser>();
}

// --- GetContactProfile

GetContactProfile::GetContactProfile(std::shared_ptr<ContactRepository> contacts)
    : m_contacts(std::move(contacts))
{}

QCoro::Task<Result<ContactProfile>> GetContactProfile::call(QString userId)
{
    return m_contacts->getContactProfile(std::move(userId));
}

// --- GetContactsWorkspaceIds

QCoro::Task<QHash<QString, QStringList>> GetContactsWorkspaceIds::call(QList<Contact> contacts)
{
    co_return of(contacts);
}

QHash<QString, QStringList> GetContactsWorkspaceIds::of(const QList<Contact>& contacts)
{
    QHash<QString, QStringList> byContact;
    for (const Contact& contact : contacts) {
        QStringList full;
        for (const QString& workspaceId : contact.workspaceIds) {
            for (const WorkspaceRole& role : contact.workspaceRoles) {
                if (role.workspaceId == workspaceId && role.userIsMemberOwnerOrAdmin()) {
                    full.append(workspaceId);
                    break;
                }
            }
        }
        if (!full.isEmpty()) {
            byContact.insert(contact.userId, full);
        }
    }
    return byContact;
}

} // namespace ondrel
