#include "api_client/src/model/live_scan_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LiveScanResponse)
} // namespace ondrel::api_client
