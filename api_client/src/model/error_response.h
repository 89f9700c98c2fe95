#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An error answer in the shape of the SCIM protocol's, with the status as a number.
#define ONDREL_WIRE_FIELDS_ErrorResponse(F)                                                        \
    F(wire::List<QString>, schemas, "schemas", always)                                             \
    F(QString, detail, "detail", required)                                                         \
    F(wire::Number, status, "status", required)
ONDREL_WIRE_RECORD(ErrorResponse)

} // namespace ondrel::api_client
