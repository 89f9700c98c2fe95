#include "api_client/src/model/home_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(HomeResponse)
} // namespace ondrel::api_client
