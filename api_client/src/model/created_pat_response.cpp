#include "api_client/src/model/created_pat_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatedPatResponse)
} // namespace ondrel::api_client
