#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether an export job has finished each kind of record.
#define ONDREL_WIRE_FIELDS_CompletionStatus(F)                                                     \
    F(bool, users, "users", required)                                                              \
    F(bool, conversations, "conversations", required)                                              \
    F(bool, messages, "messages", required)
ONDREL_WIRE_RECORD(CompletionStatus)

} // namespace ondrel::api_client
