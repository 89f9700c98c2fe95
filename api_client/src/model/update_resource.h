#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of object an updates-feed event concerns.
#define ONDREL_WIRE_VALUES_UpdateResource(V)                                                       \
    V(workspace, "workspace")                                                                      \
    V(channel, "channel")                                                                          \
    V(folder, "folder")                                                                            \
    V(message, "message")                                                                          \
    V(user, "user")                                                                                \
    V(channelMembership, "channel_membership")                                                     \
    V(workspaceMembership, "workspace_membership")                                                 \
    V(label, "label")                                                                              \
    V(aiPrompt, "ai_prompt")                                                                       \
    V(liveSettings, "live_settings")
ONDREL_WIRE_ENUM(UpdateResource)

} // namespace ondrel::api_client
