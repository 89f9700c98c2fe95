#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One photo entry of a SCIM user: its address and its kind, as free text.
#define ONDREL_WIRE_FIELDS_Photo(F)                                                                \
    F(QString, value, "value", required)                                                           \
    F(QString, type, "type", required)
ONDREL_WIRE_RECORD(Photo)

} // namespace ondrel::api_client
