#include "api_client/src/model/recent_channels_filter.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RecentChannelsFilter)
} // namespace ondrel::api_client
