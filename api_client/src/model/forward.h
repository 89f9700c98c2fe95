#pragma once

#include "api_client/src/model/forward_visibility_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One forward of a message. Times are milliseconds since the epoch, held as received.
#define ONDREL_WIRE_FIELDS_Forward(F)                                                              \
    F(QString, id, "_id", required)                                                                \
    F(QString, forwardedBy, "forwarded_by", required)                                              \
    F(ForwardVisibilityEnum, visibility, "visibility", required)                                   \
    F(QString, channelId, "channel_id", optional)                                                  \
    F(QString, messageId, "message_id", optional)                                                  \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)                                    \
    F(wire::Number, endAccessAt, "end_access_at", optional)                                        \
    F(wire::Number, revokedAt, "revoked_at", optional)                                             \
    F(QString, revokedBy, "revoked_by", optional)
ONDREL_WIRE_RECORD(Forward)

} // namespace ondrel::api_client
