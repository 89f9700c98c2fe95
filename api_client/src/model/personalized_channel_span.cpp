#include "api_client/src/model/personalized_channel_span.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PersonalizedChannelSpan)
} // namespace ondrel::api_client
