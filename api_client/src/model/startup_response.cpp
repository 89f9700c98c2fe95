#include "api_client/src/model/startup_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartupResponse)
} // namespace ondrel::api_client
