#include "api_client/src/model/utm_data.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UtmData)
} // namespace ondrel::api_client
