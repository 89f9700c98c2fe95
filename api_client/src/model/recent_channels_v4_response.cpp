#include "api_client/src/model/recent_channels_v4_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RecentChannelsV4Response)
} // namespace ondrel::api_client
