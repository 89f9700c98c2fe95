#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Which voice is to read text aloud for the user.
#define ONDREL_TRANSFER_VALUES_UpdateGlobalVoiceSettingsTtsMode(V)                                 \
    V(clonedVoice, "cloned_voice")                                                                 \
    V(standard, "standard")                                                                        \
    V(premium, "premium")
ONDREL_TRANSFER_ENUM(UpdateGlobalVoiceSettingsTtsMode)

} // namespace ondrel::second_api_client
