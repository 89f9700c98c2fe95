#include "api_client/src/model/reaction.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Reaction)
} // namespace ondrel::api_client
