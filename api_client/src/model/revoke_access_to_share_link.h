#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The message share link, and the message it shares, whose access is withdrawn.
#define ONDREL_WIRE_FIELDS_RevokeAccessToShareLink(F)                                              \
    F(QString, shareLinkId, "share_link_id", optional)                                             \
    F(QString, sharedMessageId, "shared_message_id", optional)
ONDREL_WIRE_RECORD(RevokeAccessToShareLink)

} // namespace ondrel::api_client
