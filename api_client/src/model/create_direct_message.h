#pragma once

#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/role_assignment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Makes a direct-message conversation with a list of people; the workspace key is
// "workspace_guid", and the people are written even when there are none.
#define ONDREL_WIRE_FIELDS_CreateDirectMessage(F)                                                  \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(wire::List<RoleAssignment>, users, "users", always)                                          \
    F(QString, description, "description", optional)                                               \
    F(QString, backgroundColor, "background_color", optional)                                      \
    F(QString, textColor, "text_color", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, postRule, "post_rule", optional)                                                    \
    F(ChannelType, type, "type", required)                                                         \
    F(QString, smsPhone, "sms_phone", optional)
ONDREL_WIRE_RECORD(CreateDirectMessage)

} // namespace ondrel::api_client
