#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How an e-mail address was matched to an identity provider.
#define ONDREL_WIRE_VALUES_IdpMatch(V)                                                             \
    V(domain, "domain")                                                                            \
    V(identity, "identity")                                                                        \
    V(none, "none")
ONDREL_WIRE_ENUM(IdpMatch)

} // namespace ondrel::api_client
