#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The single sign-on settings of the workspace that owns an e-mail domain.
#define ONDREL_TRANSFER_FIELDS_WorkspaceAuthInfo(F)                                                \
    F(QString, providerId, "provider_id", required)                                                \
    F(QString, keycloakIdpAlias, "keycloak_idp_alias", optional)                                   \
    F(QString, name, "name", required)                                                             \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_TRANSFER_OBJECT(WorkspaceAuthInfo)

} // namespace ondrel::second_api_client
