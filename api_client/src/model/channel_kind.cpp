#include "api_client/src/model/channel_kind.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ChannelKind)
} // namespace ondrel::api_client
