#include "api_client/src/model/updates_response_v4.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdatesResponseV4)
} // namespace ondrel::api_client
