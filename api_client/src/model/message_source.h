#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Where a version-6 message came from when no person recorded it.
#define ONDREL_WIRE_VALUES_MessageSource(V)                                                        \
    V(emailIngestion, "email_ingestion")                                                           \
    V(reminderUserId, "reminder_user_id")
ONDREL_WIRE_ENUM(MessageSource)

} // namespace ondrel::api_client
