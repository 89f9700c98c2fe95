#pragma once

#include "api_client/src/model/workspace_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new workspace. The description and vanity name are always written, null when unset.
#define ONDREL_WIRE_FIELDS_CreateWorkspace(F)                                                      \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, description, "description", requiredNullable)                                       \
    F(WorkspaceType, type, "type", required)                                                       \
    F(QString, vanityName, "vanity_name", requiredNullable)
ONDREL_WIRE_RECORD(CreateWorkspace)

} // namespace ondrel::api_client
