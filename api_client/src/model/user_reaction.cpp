#include "api_client/src/model/user_reaction.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserReaction)
} // namespace ondrel::api_client
