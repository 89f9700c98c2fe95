#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <optional>

namespace ondrel {

// The answer of the service's contact-discovery lookup for one hashed address or number.
struct ContactLookupInfo
{
    QString hashedValue = {};
    // The service user that owns it.
    std::optional<QString> existingUserId = {};
    bool registeredForNotifications = false;

    bool operator==(const ContactLookupInfo&) const = default;
};

// One line of the contact id index that drives incremental contact sync. The remote index says
// `isPhoneContact` false; the local one reads it from the stored contact.
struct ContactIndexInfo
{
    QString userId = {};
    std::optional<DateTime> lastUpdatedAt = {};
    bool isPhoneContact = false;

    bool operator==(const ContactIndexInfo&) const = default;
};

} // namespace ondrel
