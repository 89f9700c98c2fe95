#include "api_client/src/model/ask_response_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AskResponseMode)
} // namespace ondrel::api_client
