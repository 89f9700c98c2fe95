#include "api_client/src/model/channel_updates_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelUpdatesResponse)
} // namespace ondrel::api_client
