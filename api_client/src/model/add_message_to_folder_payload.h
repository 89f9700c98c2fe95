#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A message to be filed in a folder. Moving a voice memo goes through the second client's object
// of the same name; this one is kept so that its JSON form is fixed.
#define ONDREL_WIRE_FIELDS_AddMessageToFolderPayload(F)                                            \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, workspaceId, "workspace_id", optional)                                              \
    F(QString, folderId, "folder_id", optional)
ONDREL_WIRE_RECORD(AddMessageToFolderPayload)

} // namespace ondrel::api_client
