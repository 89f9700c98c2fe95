#pragma once

#include "second_api_client/models/create_forward_message_visibility.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that forwards a message. The service decides how long a forward lasts: "end_access_at"
// is always sent as null.
#define ONDREL_TRANSFER_FIELDS_CreateForwardMessage(F)                                             \
    F(QString, forwardedMessageId, "forwarded_message_id", required)                               \
    F(QString, messageId, "message_id", required)                                                  \
    F(CreateForwardMessageVisibility, visibility, "visibility", always)                            \
    F(double, endAccessAt, "end_access_at", alwaysNull)
ONDREL_TRANSFER_OBJECT(CreateForwardMessage)

} // namespace ondrel::second_api_client
