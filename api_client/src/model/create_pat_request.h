#pragma once

#include "api_client/src/model/create_pat_request_scopes_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body of a new personal access token; nothing is required.
#define ONDREL_WIRE_FIELDS_CreatePatRequest(F)                                                     \
    F(QString, nameValue, "name", optional)                                                        \
    F(wire::List<CreatePatRequestScopesEnum>, scopes, "scopes", optional)                          \
    F(wire::Number, expiresInSeconds, "expires_in_seconds", optional)
ONDREL_WIRE_RECORD(CreatePatRequest)

} // namespace ondrel::api_client
