#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The result of looking up one hashed value: the user who has it, if any (always written, null
// when nobody has it), and whether that user receives notifications.
#define ONDREL_WIRE_FIELDS_ContactLookupInfo(F)                                                    \
    F(QString, hashedValue, "hashed_value", required)                                              \
    F(QString, existingUserId, "existing_user_id", requiredNullable)                               \
    F(bool, registeredForNotifications, "registered_for_notifications", required)
ONDREL_WIRE_RECORD(ContactLookupInfo)

} // namespace ondrel::api_client
