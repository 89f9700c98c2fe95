#include "api_client/src/model/revoke_access_to_share_link.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RevokeAccessToShareLink)
} // namespace ondrel::api_client
