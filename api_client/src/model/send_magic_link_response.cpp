#include "api_client/src/model/send_magic_link_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SendMagicLinkResponse)
} // namespace ondrel::api_client
