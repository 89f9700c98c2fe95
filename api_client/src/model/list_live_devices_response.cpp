#include "api_client/src/model/list_live_devices_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListLiveDevicesResponse)
} // namespace ondrel::api_client
