#pragma once

#include "domain/contacts/contact_identity.h"
#include "domain/contacts/conversation_invite.h"
#include "domain/core/date_time.h"
#include "domain/core/wrapped.h"
#include "domain/users/base_user.h"
#include "domain/workspaces/workspace_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

class Clock;

enum class ContactUserType { user, bot };
inline constexpr EnumTable<ContactUserType, 2> kContactUserTypeNames{{
    {ContactUserType::user, "user"},
    {ContactUserType::bot, "bot"},
}};

// One entry of the contact list: a service user, a bot, or a person from the device's phone book.
//
// The base fields hold the names as stored. A contact presents its names differently (a stored
// first name of "-" or "" gives way to the first word of the phone book's name), and the derived
// facts of a contact (`fullName`, `displayFirstName`, ...) use the presented names. The base `id`
// always equals `userId`: build contacts with `make` or through the copies.
struct Contact : BaseUser
{
    // The service user id; for a phone-book contact, the phone book's identifier.
    QString userId = {};
    // Workspaces shared with the user, and the contact's role in each.
    QStringList workspaceIds = {};
    QList<WorkspaceRole> workspaceRoles = {};
    bool isPhoneContact = false;
    bool hasOndrelAccount = false;
    std::optional<ContactIdentity> primaryIdentity = {};
    QList<ContactIdentity> optionalIdentities = {};
    std::optional<QString> phoneContactIdentifier = {};
    // The name as written in the phone book.
    std::optional<QString> phoneContactCustomName = {};
    // The last change on the service.
    std::optional<DateTime> lastUpdatedAt = {};
    ContactUserType userType = ContactUserType::user;
    std::optional<DateTime> lastSeenAt = {};
    std::optional<qint64> timezoneOffsetMinutes = {};

    // A contact whose base `id` is its `userId`; `base` gives the stored names and avatar.
    static Contact make(Contact fields, const QString& firstName,
                        const std::optional<QString>& lastName,
                        const std::optional<QString>& imageUrl);

    // The stored first name, unless it is "-" or empty: then the first word of the custom name,
    // or the empty text without one.
    QString presentedFirstName() const;
    // The stored last name, or the empty text.
    QString presentedLastName() const;

    // The person as shown: the presented names with the stored avatar.
    BaseUser presented() const
    {
        return BaseUser{id, presentedFirstName(), presentedLastName(), imageUrl};
    }

    QString fullName() const { return fullNameOf(presentedFirstName(), presentedLastName()); }
    bool isPhoneNumber() const { return isPhoneNumberName(presentedFirstName()); }
    QString displayFirstName() const { return displayFirstNameOf(presentedFirstName()); }
    bool hasDefaultName() const
    {
        return hasDefaultNameOf(presentedFirstName(), presentedLastName());
    }

    // The primary identity; else the first e-mail among the others; else the first of them.
    std::optional<ContactIdentity> identity() const;
    bool hasMultipleIdentities() const { return optionalIdentities.size() > 1; }
    // Seen less than 300 seconds ago (a time in the future counts as online).
    bool isOnline(const Clock& clock) const;

    // Sets what is given and never clears; the online fields are kept.
    struct Changes
    {
        std::optional<QString> userId = {};
        std::optional<QString> firstName = {};
        std::optional<QString> lastName = {};
        std::optional<QString> image = {};
        std::optional<QStringList> workspaceIds = {};
        std::optional<QList<WorkspaceRole>> workspaceRoles = {};
        std::optional<bool> isPhoneContact = {};
        std::optional<bool> hasOndrelAccount = {};
        std::optional<QList<ContactIdentity>> optionalIdentities = {};
        std::optional<QString> phoneContactIdentifier = {};
        std::optional<QString> phoneContactCustomName = {};
        std::optional<DateTime> lastUpdatedAt = {};
    };
    Contact copyWith(const Changes& changes) const;

    // As `copyWith`, but the optional fields take a `Wrapped`: one holding nothing clears.
    struct NullableChanges
    {
        std::optional<QString> userId = {};
        std::optional<QString> firstName = {};
        std::optional<QString> lastName = {};
        std::optional<Wrapped<QString>> image = {};
        std::optional<QStringList> workspaceIds = {};
        std::optional<QList<WorkspaceRole>> workspaceRoles = {};
        std::optional<bool> isPhoneContact = {};
        std::optional<bool> hasOndrelAccount = {};
        std::optional<QList<ContactIdentity>> optionalIdentities = {};
        std::optional<Wrapped<QString>> phoneContactIdentifier = {};
        std::optional<Wrapped<QString>> phoneContactCustomName = {};
        std::optional<Wrapped<DateTime>> lastUpdatedAt = {};
        std::optional<Wrapped<DateTime>> lastSeenAt = {};
        std::optional<Wrapped<qint64>> timezoneOffsetMinutes = {};
    };
    Contact copyWithNullable(const NullableChanges& changes) const;

    // The invite that adds this contact to a conversation.
    ConversationInvite toInvite() const;

    // By `userId`, the presented names, the avatar as read, then every contact field in order.
    bool operator==(const Contact& other) const;
};

} // namespace ondrel
