#pragma once

#include "api_client/src/model/message_share_link_with_message_v6_access_type_enum.h"
#include "api_client/src/model/message_share_link_with_message_v6_reply_type_enum.h"
#include "api_client/src/model/message_share_link_with_message_v6_share_type_enum.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/specified_access.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A share link with its message in the version-6 form and whether the caller may open the message's
// conversation. Times are milliseconds since the epoch, held as received; an absent end of access
// means access does not end. The id grants access to the shared message.
#define ONDREL_WIRE_FIELDS_MessageShareLinkWithMessageV6(F)                                        \
    F(QString, id, "_id", required)                                                                \
    F(QString, createdBy, "created_by", required)                                                  \
    F(QString, channelId, "channel_id", optionalNullable)                                          \
    F(QString, messageId, "message_id", optionalNullable)                                          \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)                                    \
    F(wire::Number, endAccessAt, "end_access_at", optionalNullable)                                \
    F(wire::Number, revokedAt, "revoked_at", optionalNullable)                                     \
    F(QString, revokedBy, "revoked_by", optionalNullable)                                          \
    F(MessageShareLinkWithMessageV6ShareTypeEnum, shareType, "share_type", required)               \
    F(MessageShareLinkWithMessageV6AccessTypeEnum, accessType, "access_type", required)            \
    F(wire::List<SpecifiedAccess>, specifiedAccess, "specified_access", optional)                  \
    F(MessageShareLinkWithMessageV6ReplyTypeEnum, replyType, "reply_type", required)               \
    F(QString, replyConversationId, "reply_conversation_id", optionalNullable)                     \
    F(MessageV6, sharedMessage, "shared_message", required)                                        \
    F(bool, hasChannelAccess, "has_channel_access", required)
ONDREL_WIRE_RECORD(MessageShareLinkWithMessageV6)

} // namespace ondrel::api_client
