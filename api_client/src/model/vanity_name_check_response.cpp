#include "api_client/src/model/vanity_name_check_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(VanityNameCheckResponse)
} // namespace ondrel::api_client
