#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that replaces an action item's editable fields; what is unset is sent as null.
#define ONDREL_TRANSFER_FIELDS_UpdateActionItemPayload(F)                                          \
    F(QString, title, "title", required)                                                           \
    F(QString, notesText, "notes_text", optional)                                                  \
    F(QString, assignedTo, "assigned_to", optional)                                                \
    F(QString, dueDate, "due_date", optional)
ONDREL_TRANSFER_OBJECT(UpdateActionItemPayload)

} // namespace ondrel::second_api_client
