#include "api_client/src/model/list_pat_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListPatResponse)
} // namespace ondrel::api_client
