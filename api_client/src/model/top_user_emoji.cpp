#include "api_client/src/model/top_user_emoji.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TopUserEmoji)
} // namespace ondrel::api_client
