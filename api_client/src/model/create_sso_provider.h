#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A single sign-on provider to add to a workspace: the e-mail domain that signs in through it. The
// provider id and alias may be absent but never null.
#define ONDREL_WIRE_FIELDS_CreateSsoProvider(F)                                                    \
    F(QString, emailDomain, "email_domain", required)                                              \
    F(QString, providerId, "provider_id", optional)                                                \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optional)
ONDREL_WIRE_RECORD(CreateSsoProvider)

} // namespace ondrel::api_client
