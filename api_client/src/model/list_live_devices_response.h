#pragma once

#include "api_client/src/model/live_device_response.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The devices registered for live mode.
#define ONDREL_WIRE_FIELDS_ListLiveDevicesResponse(F)                                              \
    F(wire::List<LiveDeviceResponse>, devices, "devices", always)
ONDREL_WIRE_RECORD(ListLiveDevicesResponse)

} // namespace ondrel::api_client
