#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// How messages in other languages are rendered for the user.
#define ONDREL_TRANSFER_VALUES_UserDtoTranslationMode(V)                                           \
    V(notSpecified, "not_specified")                                                               \
    V(none, "none")                                                                                \
    V(tts, "tts")                                                                                  \
    V(dubbing, "dubbing")
ONDREL_TRANSFER_ENUM(UserDtoTranslationMode)

} // namespace ondrel::second_api_client
