#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A voicemail phone line and the workspace it belongs to.
#define ONDREL_WIRE_FIELDS_VoicemailPhone(F)                                                       \
    F(QString, phoneNumber, "phone_number", required)                                              \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, phoneWorkspaceGuid, "phone_workspace_guid", optionalNullable)                       \
    F(QString, label, "label", optionalNullable)                                                   \
    F(QString, messageUrl, "message_url", optionalNullable)
ONDREL_WIRE_RECORD(VoicemailPhone)

} // namespace ondrel::api_client
