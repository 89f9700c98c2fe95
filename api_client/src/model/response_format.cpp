#include "api_client/src/model/response_format.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ResponseFormat)
} // namespace ondrel::api_client
