#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A person's structured name in a SCIM user; every part is optional, so an empty name is `{}`.
#define ONDREL_WIRE_FIELDS_Name(F)                                                                 \
    F(QString, givenName, "givenName", optional)                                                   \
    F(QString, familyName, "familyName", optional)                                                 \
    F(QString, formatted, "formatted", optional)
ONDREL_WIRE_RECORD(Name)

} // namespace ondrel::api_client
