#include "api_client/src/model/ask_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AskStatus)
} // namespace ondrel::api_client
