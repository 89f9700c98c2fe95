#include "api_client/src/model/error_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ErrorResponse)
} // namespace ondrel::api_client
