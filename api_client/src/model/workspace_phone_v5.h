#pragma once

#include "api_client/src/model/phone_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A phone number attached to a workspace, as the cursor-paged listing nests it: its identity "id"
// is required and comes first, unlike the older shape's optional "_id".
#define ONDREL_WIRE_FIELDS_WorkspacePhoneV5(F)                                                     \
    F(QString, id, "id", required)                                                                 \
    F(QString, number, "number", required)                                                         \
    F(PhoneType, type, "type", required)                                                           \
    F(QString, label, "label", required)                                                           \
    F(QString, destinationWorkspaceId, "destination_workspace_id", optional)                       \
    F(QString, parentPhone, "parent_phone", optional)                                              \
    F(QString, messageUrl, "message_url", optional)                                                \
    F(QString, phoneSid, "phone_sid", optional)
ONDREL_WIRE_RECORD(WorkspacePhoneV5)

} // namespace ondrel::api_client
