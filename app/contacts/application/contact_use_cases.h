#pragma once

#include "domain/contacts/contact_repository.h"
#include "domain/contacts/get_contacts_by_ids.h"
#include "domain/core/ordered_map.h"
#include "domain/users/base_user.h"
#include "platform/async/stream.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

namespace ondrel {

class LocalRepository;

// A person whose record is not stored yet: only the id, an empty first name.
struct BaseUserToLoad : BaseUser
{
    static BaseUserToLoad of(const QString& id);
};

// One person of a watched set: as shown, or a placeholder while the record loads.
using BaseUserOrToLoad = std::variant<BaseUser, BaseUserToLoad>;

// Contacts reach callers as the people they show (the presented names and the stored avatar).
BaseUser shownPerson(const Contact& contact);

// One user by id: signed out (no stored profile), the user's public card; else the contact,
// stored or fetched. Every failure is none.
class GetContactUseCase
{
public:
    GetContactUseCase(std::shared_ptr<ContactRepository> contacts,
                      std::shared_ptr<LocalRepository> preferences);

    QCoro::Task<std::optional<BaseUser>> call(QString userId);

private:
    std::shared_ptr<ContactRepository> m_contacts;
    std::shared_ptr<LocalRepository> m_preferences;
};

// One user as it changes: signed out (no stored token), the public card once; else the
// repository's watch (which fetches a missing contact once), an equal contact never twice in a
// row. Failures are left out.
class WatchContact
{
public:
    WatchContact(std::shared_ptr<ContactRepository> contacts,
                 std::shared_ptr<LocalRepository> preferences);

    Stream<std::optional<BaseUser>> call(QString userId);

private:
    std::shared_ptr<ContactRepository> m_contacts;
    std::shared_ptr<LocalRepository> m_preferences;
};

// Several users as they change, by id (one empty map for no ids); failures are left out.
class WatchContactsByIds
{
public:
    explicit WatchContactsByIds(std::shared_ptr<ContactRepository> contacts);

    Stream<QHash<QString, BaseUser>> call(QStringList userIds);
    // In the order of the distinct ids: each stored contact, or a placeholder until the
    // repository has fetched it.
    Stream<OrderedMap<QString, BaseUserOrToLoad>>
    watchContactsByIdsWithPlaceholders(QStringList userIds);

private:
    std::shared_ptr<ContactRepository> m_contacts;
};

// Several users once, by id: signed out (no stored token), the stored ones only; else stored
// and fetched, and an empty map when the fetch fails.
class GetContactsByIdsImpl final : public GetContactsByIds
{
public:
    GetContactsByIdsImpl(std::shared_ptr<ContactRepository> contacts,
                         std::shared_ptr<LocalRepository> preferences);

    QCoro::Task<QHash<QString, BaseUser>> call(QStringList userIds) override;

private:
    std::shared_ptr<ContactRepository> m_contacts;
    std::shared_ptr<LocalRepository> m_preferences;
};

// A user's profile, as the repository answers it.
class GetContactProfile
{
public:
    explicit GetContactProfile(std::shared_ptr<ContactRepository> contacts);

    QCoro::Task<Result<ContactProfile>> call(QString userId);

private:
    std::shared_ptr<ContactRepository> m_contacts;
};

// Per contact the workspaces where it is a member, admin or owner ("guest" and "creator" do not
// count); contacts without one are left out.
class GetContactsWorkspaceIds
{
public:
    QCoro::Task<QHash<QString, QStringList>> call(QList<Contact> contacts);
    static QHash<QString, QStringList> of(const QList<Contact>& contacts);
};

} // namespace ondrel
