#include "api_client/src/model/ask_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AskType)
} // namespace ondrel::api_client
