#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a conversation's notifications are muted.
#define ONDREL_TRANSFER_VALUES_ConversationSettingsState(V)                                        \
    V(normal, "normal")                                                                            \
    V(muted, "muted")
ONDREL_TRANSFER_ENUM(ConversationSettingsState)

} // namespace ondrel::second_api_client
