#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Whether a vanity name is available, and why not; the reason is always written, as null while
// unset.
#define ONDREL_WIRE_FIELDS_VanityNameCheckResponse(F)                                              \
    F(QString, nameValue, "name", required)                                                        \
    F(bool, available, "available", required)                                                      \
    F(QString, reason, "reason", requiredNullable)
ONDREL_WIRE_RECORD(VanityNameCheckResponse)

} // namespace ondrel::api_client
