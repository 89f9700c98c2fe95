#include "api_client/src/model/id_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(IdResponse)
} // namespace ondrel::api_client
