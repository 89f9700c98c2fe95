#include "api_client/src/model/updates_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdatesResponse)
} // namespace ondrel::api_client
