#include "api_client/src/model/update_live_scan_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateLiveScanPayload)
} // namespace ondrel::api_client
