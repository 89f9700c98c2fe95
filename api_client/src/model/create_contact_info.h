#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The hashed values of a contact look-up.
#define ONDREL_WIRE_FIELDS_CreateContactInfo(F)                                                    \
    F(wire::List<QString>, hashedValues, "hashed_values", always)
ONDREL_WIRE_RECORD(CreateContactInfo)

} // namespace ondrel::api_client
