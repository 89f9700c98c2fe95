#pragma once

#include "second_api_client/models/create_named_conversation_default_role.h"
#include "second_api_client/models/create_named_conversation_type.h"
#include "second_api_client/models/create_named_conversation_visibility.h"
#include "second_api_client/models/role_assignment.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that creates a named conversation with its first members. The colours, the image,
// the post rule, the phone and the privacy text are not the client's to choose at creation (an
// image is uploaded afterwards): they are always sent as null.
#define ONDREL_TRANSFER_FIELDS_CreateNamedConversation(F)                                          \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(transfer::List<RoleAssignment>, users, "users", always)                                      \
    F(QString, description, "description", optional)                                               \
    F(QString, backgroundColor, "background_color", alwaysNull)                                    \
    F(QString, textColor, "text_color", alwaysNull)                                                \
    F(QString, imageUrl, "image_url", alwaysNull)                                                  \
    F(QString, postRule, "post_rule", alwaysNull)                                                  \
    F(CreateNamedConversationType, type, "type", always,                                           \
      CreateNamedConversationType::namedconversation)                                              \
    F(QString, smsPhone, "sms_phone", alwaysNull)                                                  \
    F(QString, name, "name", required)                                                             \
    F(QString, isPrivate, "is_private", alwaysNull)                                                \
    F(CreateNamedConversationVisibility, visibility, "visibility", always)                         \
    F(CreateNamedConversationDefaultRole, defaultRole, "default_role", always)
ONDREL_TRANSFER_OBJECT(CreateNamedConversation)

} // namespace ondrel::second_api_client
