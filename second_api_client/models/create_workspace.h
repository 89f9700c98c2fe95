#pragma once

#include "second_api_client/models/create_workspace_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Creates a workspace. Sent only; a missing type goes as null.
#define ONDREL_TRANSFER_FIELDS_CreateWorkspace(F)                                                  \
    F(QString, name, "name", required)                                                             \
    F(QString, description, "description", optional)                                               \
    F(CreateWorkspaceType, type, "type", always)                                                   \
    F(QString, vanityName, "vanity_name", optional)
ONDREL_TRANSFER_OBJECT(CreateWorkspace)

} // namespace ondrel::second_api_client
