#include "api_client/src/model/live_device_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LiveDeviceResponse)
} // namespace ondrel::api_client
