#include "api_client/src/model/invite_detail_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InviteDetailResponse)
} // namespace ondrel::api_client
