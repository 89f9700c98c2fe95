#include "api_client/src/model/top_user_emoji_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TopUserEmojiV6)
} // namespace ondrel::api_client
