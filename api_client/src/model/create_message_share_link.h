#pragma once

#include "api_client/src/model/create_message_share_link_access_type_enum.h"
#include "api_client/src/model/create_message_share_link_reply_type_enum.h"
#include "api_client/src/model/create_message_share_link_share_type_enum.h"
#include "api_client/src/model/specified_access.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for a share link of one message. The access list is written only when one was given, and
// then even when empty.
#define ONDREL_WIRE_FIELDS_CreateMessageShareLink(F)                                               \
    F(QString, sharedMessageId, "shared_message_id", required)                                     \
    F(CreateMessageShareLinkShareTypeEnum, shareType, "share_type", required)                      \
    F(QString, messageId, "message_id", optional)                                                  \
    F(CreateMessageShareLinkAccessTypeEnum, accessType, "access_type", required)                   \
    F(wire::List<SpecifiedAccess>, specifiedAccess, "specified_access", optional)                  \
    F(DateTime, endAccessAt, "end_access_at", optional)                                            \
    F(CreateMessageShareLinkReplyTypeEnum, replyType, "reply_type", optional)
ONDREL_WIRE_RECORD(CreateMessageShareLink)

} // namespace ondrel::api_client
