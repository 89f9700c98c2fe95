#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The group a user preference belongs to.
#define ONDREL_WIRE_VALUES_UserPreferenceCategory(V)                                               \
    V(messageCard, "message_card")                                                                 \
    V(onboarding, "onboarding")                                                                    \
    V(playback, "playback")                                                                        \
    V(recording, "recording")                                                                      \
    V(label, "label")                                                                              \
    V(conversationFeed, "conversation_feed")                                                       \
    V(tooltips, "tooltips")                                                                        \
    V(home, "home")
ONDREL_WIRE_ENUM(UserPreferenceCategory)

} // namespace ondrel::api_client
