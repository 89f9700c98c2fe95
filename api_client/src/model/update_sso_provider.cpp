#include "api_client/src/model/update_sso_provider.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateSsoProvider)
ONDREL_WIRE_NEVER_NULL(UpdateSsoProvider, "emailDomain", "providerId", "keycloakIdpAlias");
} // namespace ondrel::api_client
