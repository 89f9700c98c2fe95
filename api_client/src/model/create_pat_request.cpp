#include "api_client/src/model/create_pat_request.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatePatRequest)
} // namespace ondrel::api_client
