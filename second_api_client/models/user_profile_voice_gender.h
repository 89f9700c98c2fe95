#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The gender of the user's synthetic voice.
#define ONDREL_TRANSFER_VALUES_UserProfileVoiceGender(V)                                           \
    V(f, "F")                                                                                      \
    V(m, "M")
ONDREL_TRANSFER_ENUM(UserProfileVoiceGender)

} // namespace ondrel::second_api_client
