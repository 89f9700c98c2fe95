#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// What a version-6 message carries; readers tell text from audio by it before looking at the
// content.
#define ONDREL_WIRE_VALUES_MessageKind(V)                                                          \
    V(audio, "audio")                                                                              \
    V(text, "text")                                                                                \
    V(attachment, "attachment")                                                                    \
    V(actionItem, "action-item")                                                                   \
    V(aiPrompt, "ai-prompt")                                                                       \
    V(aiResponse, "ai-response")                                                                   \
    V(channelReminder, "channel-reminder")
ONDREL_WIRE_ENUM(MessageKind)

} // namespace ondrel::api_client
