#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How many records of each kind an export job exports.
#define ONDREL_WIRE_FIELDS_TotalRecordsToExport(F)                                                 \
    F(wire::Number, users, "users", required)                                                      \
    F(wire::Number, conversations, "conversations", required)                                      \
    F(wire::Number, messages, "messages", required)
ONDREL_WIRE_RECORD(TotalRecordsToExport)

} // namespace ondrel::api_client
