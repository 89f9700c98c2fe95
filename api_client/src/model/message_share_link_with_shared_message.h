#pragma once

#include "api_client/src/model/message_share_link_with_shared_message_access_type_enum.h"
#include "api_client/src/model/message_share_link_with_shared_message_reply_type_enum.h"
#include "api_client/src/model/message_share_link_with_shared_message_share_type_enum.h"
#include "api_client/src/model/shared_message.h"
#include "api_client/src/model/specified_access.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A newly made share link with the shared copy of its message; it has no access flag. Times are
// milliseconds since the epoch, held as received; an absent end of access means access does not
// end. The id grants access to the shared message.
#define ONDREL_WIRE_FIELDS_MessageShareLinkWithSharedMessage(F)                                    \
    F(QString, id, "_id", required)                                                                \
    F(QString, createdBy, "created_by", required)                                                  \
    F(QString, channelId, "channel_id", optionalNullable)                                          \
    F(QString, messageId, "message_id", optionalNullable)                                          \
    F(wire::Number, createdAt, "created_at", required)                                             \
    F(wire::Number, lastUpdatedAt, "last_updated_at", required)                                    \
    F(wire::Number, endAccessAt, "end_access_at", optionalNullable)                                \
    F(wire::Number, revokedAt, "revoked_at", optionalNullable)                                     \
    F(QString, revokedBy, "revoked_by", optionalNullable)                                          \
    F(MessageShareLinkWithSharedMessageShareTypeEnum, shareType, "share_type", required)           \
    F(MessageShareLinkWithSharedMessageAccessTypeEnum, accessType, "access_type", required)        \
    F(wire::List<SpecifiedAccess>, specifiedAccess, "specified_access", optional)                  \
    F(MessageShareLinkWithSharedMessageReplyTypeEnum, replyType, "reply_type", required)           \
    F(QString, replyConversationId, "reply_conversation_id", optionalNullable)                     \
    F(SharedMessage, sharedMessage, "shared_message", required)
ONDREL_WIRE_RECORD(MessageShareLinkWithSharedMessage)

} // namespace ondrel::api_client
