#include "api_client/src/model/magic_token_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MagicTokenResponse)
} // namespace ondrel::api_client
