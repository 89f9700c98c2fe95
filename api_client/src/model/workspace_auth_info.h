#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// How the members of a workspace sign in, as the service reports it for an e-mail domain.
#define ONDREL_WIRE_FIELDS_WorkspaceAuthInfo(F)                                                    \
    F(QString, providerId, "provider_id", required)                                                \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optional)                                   \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_WIRE_RECORD(WorkspaceAuthInfo)

} // namespace ondrel::api_client
