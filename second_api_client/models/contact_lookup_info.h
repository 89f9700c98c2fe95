#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One hashed value of contact discovery and the account it matched, if any.
#define ONDREL_TRANSFER_FIELDS_ContactLookupInfo(F)                                                \
    F(QString, hashedValue, "hashed_value", required)                                              \
    F(QString, existingUserId, "existing_user_id", optional)                                       \
    F(bool, registeredForNotifications, "registered_for_notifications", required)
ONDREL_TRANSFER_OBJECT(ContactLookupInfo)

} // namespace ondrel::second_api_client
