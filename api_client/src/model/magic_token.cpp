#include "api_client/src/model/magic_token.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MagicToken)
} // namespace ondrel::api_client
