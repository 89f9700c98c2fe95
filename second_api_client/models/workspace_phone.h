#pragma once

#include "second_api_client/models/workspace_phone_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A phone number of a workspace.
#define ONDREL_TRANSFER_FIELDS_WorkspacePhone(F)                                                   \
    F(QString, id, "_id", optional)                                                                \
    F(QString, destinationWorkspaceId, "destination_workspace_id", optional)                       \
    F(QString, number, "number", required)                                                         \
    F(QString, parentPhone, "parent_phone", optional)                                              \
    F(WorkspacePhoneType, type, "type", always)                                                    \
    F(QString, label, "label", required)                                                           \
    F(QString, messageUrl, "message_url", optional)                                                \
    F(QString, phoneSid, "phone_sid", optional)
ONDREL_TRANSFER_OBJECT(WorkspacePhone)

} // namespace ondrel::second_api_client
