#pragma once

#include "api_client/src/model/authentication_requirement.h"
#include "api_client/src/model/idp_match.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of an identity-provider discovery: how the address matched and the sign-in
// requirements that apply.
#define ONDREL_WIRE_FIELDS_IdpDiscoveryResponse(F)                                                 \
    F(IdpMatch, match, "match", required)                                                          \
    F(wire::List<AuthenticationRequirement>, providers, "providers", always)
ONDREL_WIRE_RECORD(IdpDiscoveryResponse)

} // namespace ondrel::api_client
