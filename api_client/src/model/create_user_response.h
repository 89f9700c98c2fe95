#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer to a user creation: the new user's service token and the user as received (any JSON,
// written back unchanged). The token is a credential: the text form hides it.
#define ONDREL_WIRE_FIELDS_CreateUserResponse(F)                                                   \
    F(QString, hvtoken, "hvtoken", required, wire::secret)                                         \
    F(wire::JsonValue, user, "user", required)
ONDREL_WIRE_RECORD(CreateUserResponse)

} // namespace ondrel::api_client
