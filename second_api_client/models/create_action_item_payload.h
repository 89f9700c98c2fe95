#pragma once

#include "second_api_client/models/create_action_item_payload_container_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that creates an action item. The due date is ISO 8601 text the caller formats;
// the container type is `channel` whenever a container id is given.
#define ONDREL_TRANSFER_FIELDS_CreateActionItemPayload(F)                                          \
    F(QString, title, "title", required)                                                           \
    F(QString, notesText, "notes_text", optional)                                                  \
    F(QString, assignedTo, "assigned_to", optional)                                                \
    F(QString, dueDate, "due_date", optional)                                                      \
    F(QString, containerId, "container_id", optional)                                              \
    F(CreateActionItemPayloadContainerType, containerType, "container_type", always)               \
    F(QString, sourceMessageId, "source_message_id", optional)                                     \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_TRANSFER_OBJECT(CreateActionItemPayload)

} // namespace ondrel::second_api_client
