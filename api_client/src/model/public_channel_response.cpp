#include "api_client/src/model/public_channel_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PublicChannelResponse)
} // namespace ondrel::api_client
