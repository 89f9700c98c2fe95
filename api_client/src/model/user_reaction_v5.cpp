#include "api_client/src/model/user_reaction_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserReactionV5)
} // namespace ondrel::api_client
