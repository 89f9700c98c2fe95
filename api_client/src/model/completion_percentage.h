#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How far an export job has come, per kind of record.
#define ONDREL_WIRE_FIELDS_CompletionPercentage(F)                                                 \
    F(wire::Number, users, "users", required)                                                      \
    F(wire::Number, conversations, "conversations", required)                                      \
    F(wire::Number, messages, "messages", required)
ONDREL_WIRE_RECORD(CompletionPercentage)

} // namespace ondrel::api_client
