#include "api_client/src/model/revoke_pat_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RevokePatResponse)
} // namespace ondrel::api_client
