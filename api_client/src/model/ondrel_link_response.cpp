#include "api_client/src/model/ondrel_link_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OndrelLinkResponse)
} // namespace ondrel::api_client
