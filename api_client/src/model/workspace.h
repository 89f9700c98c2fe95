#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The service's record of one workspace. Only its leading plain fields are listed so far (its
// conversations, collaborators, settings and phones join with the workspace models); members not
// listed are ignored on read, as for any record.
#define ONDREL_WIRE_FIELDS_Workspace(F)                                                            \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, vanityName, "vanity_name", optional)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceDescription, "workspace_description", optional)                            \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, ownerGuid, "owner_guid", required)                                                  \
    F(QString, typeCd, "type_cd", optional)                                                        \
    F(QString, createdBy, "created_by", required)                                                  \
    F(wire::Number, createdTs, "created_ts", required)                                             \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(QString, creatorFirstName, "creator_first_name", required)                                   \
    F(QString, creatorLastName, "creator_last_name", required)                                     \
    F(QString, roleCd, "role_cd", required)
ONDREL_WIRE_RECORD(Workspace)

} // namespace ondrel::api_client
