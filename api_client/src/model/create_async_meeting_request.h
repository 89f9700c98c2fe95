#pragma once

#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/create_async_meeting_request_default_role_enum.h"
#include "api_client/src/model/create_async_meeting_request_visibility_enum.h"
#include "api_client/src/model/role_assignment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Starts an async meeting from a kick-off message already on the service; it runs until `end`.
// The invitees are written even when there are none.
#define ONDREL_WIRE_FIELDS_CreateAsyncMeetingRequest(F)                                            \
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
    F(CreateAsyncMeetingRequestVisibilityEnum, visibility, "visibility", optional)                 \
    F(CreateAsyncMeetingRequestDefaultRoleEnum, defaultRole, "default_role", optional)             \
    F(DateTime, end, "end", required)                                                              \
    F(QString, messageId, "message_id", required)
ONDREL_WIRE_RECORD(CreateAsyncMeetingRequest)

} // namespace ondrel::api_client
