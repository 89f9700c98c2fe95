#include "api_client/src/model/add_emoji_reaction.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddEmojiReaction)
} // namespace ondrel::api_client
