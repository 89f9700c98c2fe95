#include "api_client/src/model/start_channel_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartChannelMessage)
} // namespace ondrel::api_client
