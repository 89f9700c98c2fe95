#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The question which identity provider serves an e-mail address.
#define ONDREL_WIRE_FIELDS_IdpDiscoveryRequest(F) F(QString, email, "email", required)
ONDREL_WIRE_RECORD(IdpDiscoveryRequest)

} // namespace ondrel::api_client
