#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One workspace that demands sign-in through its own identity provider.
#define ONDREL_WIRE_FIELDS_AuthenticationRequirement(F)                                            \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, authenticationProviderId, "authentication_provider_id", required)                   \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optionalNullable)
ONDREL_WIRE_RECORD(AuthenticationRequirement)

} // namespace ondrel::api_client
