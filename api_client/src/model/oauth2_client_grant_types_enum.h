#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The grant types of an OAuth2 client as the service's schema declares them: no member but the
// fallback, whose wire text is the number "11184809". Every value read gives the fallback.
#define ONDREL_WIRE_VALUES_Oauth2ClientGrantTypesEnum(V)
ONDREL_WIRE_ENUM(Oauth2ClientGrantTypesEnum)

} // namespace ondrel::api_client
