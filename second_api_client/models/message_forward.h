#pragma once

#include "second_api_client/models/forwarded_message.h"
#include "second_api_client/models/message_forward_visibility.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A forward of a message. Its times are numbers (milliseconds since 1970), not ISO-8601 texts.
#define ONDREL_TRANSFER_FIELDS_MessageForward(F)                                                   \
    F(QString, id, "_id", required)                                                                \
    F(QString, forwardedBy, "forwarded_by", required)                                              \
    F(MessageForwardVisibility, visibility, "visibility", always)                                  \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, messageId, "message_id", optional)                                                  \
    F(double, createdAt, "created_at", required)                                                   \
    F(double, lastUpdatedAt, "last_updated_at", required)                                          \
    F(double, endAccessAt, "end_access_at", optional)                                              \
    F(double, revokedAt, "revoked_at", optional)                                                   \
    F(QString, revokedBy, "revoked_by", optional)                                                  \
    F(ForwardedMessage, forwardedMessage, "forwarded_message", required)
ONDREL_TRANSFER_OBJECT(MessageForward)

} // namespace ondrel::second_api_client
