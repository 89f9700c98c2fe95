#include "api_client/src/model/ask_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AskResponse)
} // namespace ondrel::api_client
