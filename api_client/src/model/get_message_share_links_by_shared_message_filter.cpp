#include "api_client/src/model/get_message_share_links_by_shared_message_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessageShareLinksBySharedMessageFilter)
} // namespace ondrel::api_client
