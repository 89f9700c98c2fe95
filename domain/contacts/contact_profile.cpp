#include "domain/contacts/contact_profile.h"

namespace ondrel {

ContactProfile ContactProfile::copyWith(const Changes& changes) const
{
    ContactProfile copy = *this;
    if (changes.entries) {
        copy.entries = changes.entries;
    }
    if (changes.lastSeenTs) {
        copy.lastSeenTs = changes.lastSeenTs;
    }
    if (changes.statistics) {
        copy.statistics = changes.statistics;
    }
    if (changes.timezoneOffsetMinutes) {
        copy.timezoneOffsetMinutes = changes.timezoneOffsetMinutes;
    }
    return copy;
}

std::optional<QString> ContactProfile::primaryEmail() const
{
    for (const UserIdentity& identity : identities.value_or(QList<UserIdentity>())) {
        if (identity.providerEmail && !identity.providerEmail->isEmpty()) {
            return identity.providerEmail;
        }
    }
    return email;
}

std::optional<QString> ContactProfile::primaryPhone() const
{
    for (const UserIdentity& identity : identities.value_or(QList<UserIdentity>())) {
        if (identity.providerPhone && !identity.providerPhone->isEmpty()) {
            return identity.providerPhone;
        }
    }
    return phone;
}

std::optional<QString> ContactProfile::identifierOrNull() const
{
    if (std::optional<QString> address = primaryEmail()) {
        return address;
    }
    return primaryPhone();
}

} // namespace ondrel
