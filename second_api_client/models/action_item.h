#pragma once

#include "second_api_client/models/action_item_container_type.h"
#include "second_api_client/models/action_item_status.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One to-do of a conversation or a folder, as the service keeps it. "deleted_at" is set on
// the answer of a deletion.
#define ONDREL_TRANSFER_FIELDS_ActionItem(F)                                                       \
    F(QString, id, "id", required)                                                                 \
    F(QString, title, "title", required)                                                           \
    F(ActionItemStatus, status, "status", always)                                                  \
    F(QString, notesText, "notes_text", optional)                                                  \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, sourceMessageId, "source_message_id", optional)                                     \
    F(QString, lastUpdatedBy, "last_updated_by", required)                                         \
    F(QString, assignedTo, "assigned_to", optional)                                                \
    F(QString, containerId, "container_id", optional)                                              \
    F(ActionItemContainerType, containerType, "container_type", always)                            \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(DateTime, dueDate, "due_date", optional)                                                     \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, updatedAt, "updated_at", required)                                                 \
    F(DateTime, deletedAt, "deleted_at", optional)
ONDREL_TRANSFER_OBJECT(ActionItem)

} // namespace ondrel::second_api_client
