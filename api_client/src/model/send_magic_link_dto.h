#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A request to send a sign-in code to an address or number; "formerge" is always written, false
// for a plain sign-in.
#define ONDREL_WIRE_FIELDS_SendMagicLinkDto(F)                                                     \
    F(QString, method, "method", required)                                                         \
    F(QString, value, "value", required)                                                           \
    F(QString, nameValue, "name", optional)                                                        \
    F(bool, formerge, "formerge", required)
ONDREL_WIRE_RECORD(SendMagicLinkDto)

} // namespace ondrel::api_client
