#pragma once

#include "api_client/src/model/gender.h"
#include "api_client/src/model/user_type.h"
#include "api_client/src/model/workspace_role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One person the signed-in user can reach, as the service lists them. Its four nullable members
// are always written, as null while unset.
#define ONDREL_WIRE_FIELDS_Contact(F)                                                              \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, imageUrl, "image_url", requiredNullable)                                            \
    F(QString, firstName, "first_name", required)                                                  \
    F(QString, lastName, "last_name", required)                                                    \
    F(wire::List<QString>, languages, "languages", always)                                         \
    F(Gender, voiceGender, "voice_gender", required)                                               \
    F(QString, createdBy, "created_by", requiredNullable)                                          \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", requiredNullable)                                \
    F(wire::List<QString>, workspaceGuids, "workspace_guids", always)                              \
    F(wire::List<WorkspaceRole>, workspaceRoles, "workspace_roles", always)                        \
    F(bool, isAllowedToReceiveNotification, "is_allowed_to_receive_notification", required)        \
    F(UserType, userType, "user_type", required)                                                   \
    F(bool, isAgent, "is_agent", required)                                                         \
    F(QString, ownerId, "owner_id", requiredNullable)
ONDREL_WIRE_RECORD(Contact)

} // namespace ondrel::api_client
