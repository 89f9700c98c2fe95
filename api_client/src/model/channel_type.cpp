#include "api_client/src/model/channel_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ChannelType)
} // namespace ondrel::api_client
