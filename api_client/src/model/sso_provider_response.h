#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One single sign-on provider of a workspace: which e-mail domain signs in through which provider.
#define ONDREL_WIRE_FIELDS_SsoProviderResponse(F)                                                  \
    F(QString, id, "id", required)                                                                 \
    F(QString, emailDomain, "email_domain", required)                                              \
    F(QString, providerId, "provider_id", optional)                                                \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optional)
ONDREL_WIRE_RECORD(SsoProviderResponse)

} // namespace ondrel::api_client
