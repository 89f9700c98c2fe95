#include "api_client/src/model/channel_span_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ChannelSpanType)
} // namespace ondrel::api_client
