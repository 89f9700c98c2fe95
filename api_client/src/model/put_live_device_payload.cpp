#include "api_client/src/model/put_live_device_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PutLiveDevicePayload)
} // namespace ondrel::api_client
