#pragma once

#include "api_client/src/model/message_share_link.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The share links of one message; "sharelinks" is one word on the wire.
#define ONDREL_WIRE_FIELDS_SharelinksByMessageIdResponse(F)                                        \
    F(QString, messageId, "message_id", required)                                                  \
    F(bool, isPublicShared, "is_public_shared", optional)                                          \
    F(wire::List<MessageShareLink>, sharelinks, "sharelinks", optional)
ONDREL_WIRE_RECORD(SharelinksByMessageIdResponse)

} // namespace ondrel::api_client
