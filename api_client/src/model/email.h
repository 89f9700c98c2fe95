#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One e-mail address of a SCIM user and whether it is the primary one.
#define ONDREL_WIRE_FIELDS_Email(F)                                                                \
    F(bool, primary, "primary", required)                                                          \
    F(QString, value, "value", required)
ONDREL_WIRE_RECORD(Email)

} // namespace ondrel::api_client
