#include "api_client/src/model/get_forwards_by_forwarded_message_filter_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(GetForwardsByForwardedMessageFilterDirectionEnum)
} // namespace ondrel::api_client
