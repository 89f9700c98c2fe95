#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// New values for a single sign-on provider; nothing is required, so an empty one is {}. Each
// key may be absent but never null (the .cpp says so).
#define ONDREL_WIRE_FIELDS_UpdateSsoProvider(F)                                                    \
    F(QString, emailDomain, "email_domain", optional)                                              \
    F(QString, providerId, "provider_id", optional)                                                \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optional)
ONDREL_WIRE_RECORD(UpdateSsoProvider)

} // namespace ondrel::api_client
