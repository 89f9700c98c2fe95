#pragma once

#include "api_client/src/model/forwarded_message.h"
#include "api_client/src/model/message_forward_visibility_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The record that a user forwarded a copy of a message. Times are numbers as received; an absent
// end of access means access does not end.
#define ONDREL_WIRE_FIELDS_MessageForward(F)                                                       \
    F(QString, id, "_id", required)                                                                \
    F(QString, forwardedBy, "forwarded_by", required)                                              \
    F(MessageForwardVisibilityEnum, visibility, "visibility", required)                            \
    F(QString, channelId, "channel_id", optionalNullable)                                          \
    F(QString, messageId, "message_id", optionalNullable)                                          \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)                                    \
    F(wire::Number, endAccessAt, "end_access_at", optionalNullable)                                \
    F(wire::Number, revokedAt, "revoked_at", optionalNullable)                                     \
    F(QString, revokedBy, "revoked_by", optionalNullable)                                          \
    F(ForwardedMessage, forwardedMessage, "forwarded_message", required)
ONDREL_WIRE_RECORD(MessageForward)

} // namespace ondrel::api_client
