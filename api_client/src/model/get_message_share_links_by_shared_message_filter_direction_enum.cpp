#include "api_client/src/model/get_message_share_links_by_shared_message_filter_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(GetMessageShareLinksBySharedMessageFilterDirectionEnum)
} // namespace ondrel::api_client
