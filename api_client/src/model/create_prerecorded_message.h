#pragma once

#include "api_client/src/model/request_attachment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Creates a prerecorded message from a message, with its attachments.
#define ONDREL_WIRE_FIELDS_CreatePrerecordedMessage(F)                                             \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, nameValue, "name", optional)                                                        \
    F(wire::List<RequestAttachment>, attachments, "attachments", always)
ONDREL_WIRE_RECORD(CreatePrerecordedMessage)

} // namespace ondrel::api_client
