#include "api_client/src/model/channel_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ChannelSettings)
} // namespace ondrel::api_client
