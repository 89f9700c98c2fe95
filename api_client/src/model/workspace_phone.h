#pragma once

#include "api_client/src/model/phone_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A phone number attached to a workspace, in the older shape (optional "_id" first).
#define ONDREL_WIRE_FIELDS_WorkspacePhone(F)                                                       \
    F(QString, id, "_id", optional)                                                                \
    F(QString, destinationWorkspaceId, "destination_workspace_id", optional)                       \
    F(QString, number, "number", required)                                                         \
    F(QString, parentPhone, "parent_phone", optional)                                              \
    F(PhoneType, type, "type", required)                                                           \
    F(QString, label, "label", required)                                                           \
    F(QString, messageUrl, "message_url", optional)                                                \
    F(QString, phoneSid, "phone_sid", optional)
ONDREL_WIRE_RECORD(WorkspacePhone)

} // namespace ondrel::api_client
