#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A note a user keeps on a message, with the facts of that message.
#define ONDREL_WIRE_FIELDS_PersonalNote(F)                                                         \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, text, "text", required)                                                             \
    F(DateTime, lastUpdated, "last_updated", required)                                             \
    F(DateTime, messageCreatedAt, "message_created_at", required)                                  \
    F(QString, messageCreatedBy, "message_created_by", required)                                   \
    F(wire::List<QString>, messageWorkspaceIds, "message_workspace_ids", always)                   \
    F(wire::List<QString>, messageChannelIds, "message_channel_ids", always)
ONDREL_WIRE_RECORD(PersonalNote)

} // namespace ondrel::api_client
