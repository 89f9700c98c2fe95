#include "api_client/src/model/token_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(TokenRequest)
} // namespace ondrel::api_client
