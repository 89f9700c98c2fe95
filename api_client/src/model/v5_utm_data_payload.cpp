#include "api_client/src/model/v5_utm_data_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(V5UtmDataPayload)
} // namespace ondrel::api_client
