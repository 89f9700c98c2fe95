#include "api_client/src/model/channel_update.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelUpdate)
} // namespace ondrel::api_client
