#include "api_client/src/model/utm_data_v5.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UtmDataV5)
} // namespace ondrel::api_client
