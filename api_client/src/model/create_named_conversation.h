#pragma once

#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/create_named_conversation_default_role_enum.h"
#include "api_client/src/model/create_named_conversation_visibility_enum.h"
#include "api_client/src/model/role_assignment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A new named conversation in a workspace, with its first members, look and access rules.
#define ONDREL_WIRE_FIELDS_CreateNamedConversation(F)                                              \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(wire::List<RoleAssignment>, users, "users", always)                                          \
    F(QString, description, "description", optional)                                               \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, textColor, "text_color", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, postRule, "post_rule", optional)                                                    \
    F(ChannelType, type, "type", required)                                                         \
    F(QString, smsPhone, "sms_phone", optional)                                                    \
    F(QString, nameValue, "name", required)                                                        \
    F(bool, isPrivate, "is_private", optional)                                                     \
    F(CreateNamedConversationVisibilityEnum, visibility, "visibility", optional)                   \
    F(CreateNamedConversationDefaultRoleEnum, defaultRole, "default_role", optional)
ONDREL_WIRE_RECORD(CreateNamedConversation)

} // namespace ondrel::api_client
