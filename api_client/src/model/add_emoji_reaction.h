#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that adds an emoji reaction to a message.
#define ONDREL_WIRE_FIELDS_AddEmojiReaction(F) F(QString, reaction, "reaction", required)
ONDREL_WIRE_RECORD(AddEmojiReaction)

} // namespace ondrel::api_client
