#include "domain/contacts/contact.h"

#include "platform/async/clock.h"

#include <chrono>

namespace ondrel {

namespace {
template <class T> std::optional<Wrapped<T>> wrapGiven(const std::optional<T>& value)
{
    return value ? std::optional<Wrapped<T>>(Wrapped<T>{value}) : std::nullopt;
}
} // namespace

Contact Contact::make(Contact fields, const QString& firstName,
                      const std::optional<QString>& lastName,
                      const std::optional<QString>& imageUrl)
{
    fields.id = fields.userId;
    fields.firstName = firstName;
    fields.lastName = lastName;
    fields.imageUrl = imageUrl;
    return fields;
}

QString Contact::presentedFirstName() const
{
    if (firstName != u"-" && !firstName.isEmpty()) {
        return firstName;
    }
    if (!phoneContactCustomName) {
        return QString();
    }
    return phoneContactCustomName->section(u' ', 0, 0);
}

QString Contact::presentedLastName() const
{
    return lastName.value_or(QString());
}

std::optional<ContactIdentity> Contact::identity() const
{
    if (primaryIdentity) {
        return primaryIdentity;
    }
    for (const ContactIdentity& candidate : optionalIdentities) {
        if (candidate.type == ContactIdentityType::email) {
            return candidate;
        }
    }
    if (!optionalIdentities.isEmpty()) {
        return optionalIdentities.first();
    }
    return std::nullopt;
}

bool Contact::isOnline(const Clock& clock) const
{
    if (!lastSeenAt) {
        return false;
    }
    const std::chrono::microseconds since = DateTime::now(clock).difference(*lastSeenAt);
    return since < std::chrono::seconds(300);
}

Contact Contact::copyWith(const Changes& changes) const
{
    return copyWithNullable(NullableChanges{
        .userId = changes.userId,
        .firstName = changes.firstName,
        .lastName = changes.lastName,
        .image = wrapGiven(changes.image),
        .workspaceIds = changes.workspaceIds,
        .workspaceRoles = changes.workspaceRoles,
        .isPhoneContact = changes.isPhoneContact,
        .hasOndrelAccount = changes.hasOndrelAccount,
        .optionalIdentities = changes.optionalIdentities,
        .phoneContactIdentifier = wrapGiven(changes.phoneContactIdentifier),
        .phoneContactCustomName = wrapGiven(changes.phoneContactCustomName),
        .lastUpdatedAt = wrapGiven(changes.lastUpdatedAt),
    });
}

Contact Contact::copyWithNullable(const NullableChanges& changes) const
{
    Contact copy = *this;
    copy.userId = pick(changes.userId, userId);
    copy.id = copy.userId;
    // A name not given is the presented one, so a stored "-" gives way to the derived name.
    copy.firstName = changes.firstName.value_or(presentedFirstName());
    copy.lastName = changes.lastName.value_or(presentedLastName());
    copy.imageUrl = pick(changes.image, imageUrl);
    copy.workspaceIds = pick(changes.workspaceIds, workspaceIds);
    copy.workspaceRoles = pick(changes.workspaceRoles, workspaceRoles);
    copy.isPhoneContact = pick(changes.isPhoneContact, isPhoneContact);
    copy.hasOndrelAccount = pick(changes.hasOndrelAccount, hasOndrelAccount);
    copy.optionalIdentities = pick(changes.optionalIdentities, optionalIdentities);
    copy.phoneContactIdentifier = pick(changes.phoneContactIdentifier, phoneContactIdentifier);
    copy.phoneContactCustomName = pick(changes.phoneContactCustomName, phoneContactCustomName);
    copy.lastUpdatedAt = pick(changes.lastUpdatedAt, lastUpdatedAt);
    copy.lastSeenAt = pick(changes.lastSeenAt, lastSeenAt);
    copy.timezoneOffsetMinutes = pick(changes.timezoneOffsetMinutes, timezoneOffsetMinutes);
    return copy;
}

ConversationInvite Contact::toInvite() const
{
    const std::optional<ContactIdentity> chosen = identity();
    UniqueValueType valueType = UniqueValueType::userGuid;
    if (chosen) {
        switch (chosen->type) {
        case ContactIdentityType::email:
            valueType = UniqueValueType::emailAddress;
            break;
        case ContactIdentityType::phone:
            valueType = UniqueValueType::phoneNumber;
            break;
        case ContactIdentityType::userId:
            valueType = UniqueValueType::userGuid;
            break;
        }
    }
    ConversationInvite invite;
    invite.name = presentedFirstName() + u' ' + lastName.value_or(QString());
    invite.uniqueValue = chosen ? chosen->value : userId;
    invite.valueType = valueType;
    invite.imageUrl = displayImageUrl();
    invite.workspaceIds = workspaceIds;
    invite.phoneContactIdentifier = phoneContactIdentifier;
    invite.isPhoneContact = isPhoneContact;
    invite.hasOndrelAccount = hasOndrelAccount;
    invite.optionalIdentities = optionalIdentities;
    invite.role = Role::member;
    invite.isValid = true;
    if (hasOndrelAccount) {
        invite.ondrelUserIdOverride = userId;
    }
    return invite;
}

bool Contact::operator==(const Contact& other) const
{
    return userId == other.userId && presentedFirstName() == other.presentedFirstName() &&
           presentedLastName() == other.presentedLastName() &&
           displayImageUrl() == other.displayImageUrl() && workspaceIds == other.workspaceIds &&
           workspaceRoles == other.workspaceRoles && isPhoneContact == other.isPhoneContact &&
           hasOndrelAccount == other.hasOndrelAccount && primaryIdentity == other.primaryIdentity &&
           optionalIdentities == other.optionalIdentities &&
           phoneContactIdentifier == other.phoneContactIdentifier &&
           phoneContactCustomName == other.phoneContactCustomName &&
           lastUpdatedAt == other.lastUpdatedAt && userType == other.userType &&
           lastSeenAt == other.lastSeenAt && timezoneOffsetMinutes == other.timezoneOffsetMinutes;
}

} // namespace ondrel
