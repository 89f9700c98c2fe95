#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The gender of a contact's synthetic voice.
#define ONDREL_TRANSFER_VALUES_ContactVoiceGender(V)                                               \
    V(f, "F")                                                                                      \
    V(m, "M")
ONDREL_TRANSFER_ENUM(ContactVoiceGender)

} // namespace ondrel::second_api_client
