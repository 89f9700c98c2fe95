#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that replaces the notes of a message.
#define ONDREL_TRANSFER_FIELDS_AddNotes(F)                                                         \
    F(QString, text, "text", required)                                                             \
    F(QString, messageId, "message_id", required)
ONDREL_TRANSFER_OBJECT(AddNotes)

} // namespace ondrel::second_api_client
