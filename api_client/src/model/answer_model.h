#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An answer text with the messages and conversations it draws on, in one workspace.
#define ONDREL_WIRE_FIELDS_AnswerModel(F)                                                          \
    F(QString, text, "text", required)                                                             \
    F(wire::List<QString>, messageIds, "message_ids", always)                                      \
    F(wire::List<QString>, channelIds, "channel_ids", always)                                      \
    F(QString, workspaceId, "workspace_id", required)
ONDREL_WIRE_RECORD(AnswerModel)

} // namespace ondrel::api_client
