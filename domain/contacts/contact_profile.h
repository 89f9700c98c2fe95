#pragma once

#include "domain/users/base_user.h"
#include "domain/users/my_profile_parts.h"
#include "domain/users/profile_statistics.h"
#include "domain/users/user_profile_entry.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace ondrel {

// The profile page of another user.
struct ContactProfile : BaseUser
{
    std::optional<QMap<QString, std::optional<QString>>> settings = {};
    std::optional<QList<UserIdentity>> identities = {};
    std::optional<QList<UserProfileEntry>> entries = {};
    std::optional<QString> email = {};
    std::optional<QString> phone = {};
    std::optional<qint64> timezoneOffsetMinutes = {};
    std::optional<qint64> lastSeenTs = {};
    // The name of the user's first personal link.
    std::optional<QString> chatHandle = {};
    std::optional<ProfileStatistics> statistics = {};

    // An omitted argument keeps the value.
    struct Changes
    {
        std::optional<QList<UserProfileEntry>> entries = {};
        std::optional<qint64> lastSeenTs = {};
        std::optional<ProfileStatistics> statistics = {};
        std::optional<qint64> timezoneOffsetMinutes = {};
    };
    ContactProfile copyWith(const Changes& changes) const;

    // The first identity's non-empty e-mail (else `email`), otherwise the first identity's
    // non-empty phone (else `phone`); either may be absent.
    std::optional<QString> identifierOrNull() const;
    std::optional<QString> primaryEmail() const;
    std::optional<QString> primaryPhone() const;

    // Every field counts; the avatar as stored, without the default.
    bool operator==(const ContactProfile&) const = default;
};

// The little the service shows of any user by id.
struct PublicContactInfo : BaseUser
{
    bool operator==(const PublicContactInfo&) const = default;
};

} // namespace ondrel
