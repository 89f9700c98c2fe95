#include "api_client/src/model/live_scan_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(LiveScanMode)
} // namespace ondrel::api_client
