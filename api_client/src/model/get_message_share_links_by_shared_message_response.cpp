#include "api_client/src/model/get_message_share_links_by_shared_message_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessageShareLinksBySharedMessageResponse)
} // namespace ondrel::api_client
