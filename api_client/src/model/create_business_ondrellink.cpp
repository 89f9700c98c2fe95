#include "api_client/src/model/create_business_ondrellink.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateBusinessOndrellink)
} // namespace ondrel::api_client
