#include "api_client/src/model/channel_visibility.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ChannelVisibility)
} // namespace ondrel::api_client
