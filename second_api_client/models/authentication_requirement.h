#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A workspace of the signed-in user that wants sign-in through its own authentication
// provider.
#define ONDREL_TRANSFER_FIELDS_AuthenticationRequirement(F)                                        \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, authenticationProviderId, "authentication_provider_id", required)
ONDREL_TRANSFER_OBJECT(AuthenticationRequirement)

} // namespace ondrel::second_api_client
