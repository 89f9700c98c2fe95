#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer to the creation of an anonymous user: a success flag, then the service token, which
// the text form hides.
#define ONDREL_WIRE_FIELDS_CreateAnonymousUserResponse(F)                                          \
    F(bool, success, "success", required)                                                          \
    F(QString, hvtoken, "hvtoken", required, wire::secret)
ONDREL_WIRE_RECORD(CreateAnonymousUserResponse)

} // namespace ondrel::api_client
