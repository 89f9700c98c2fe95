#include "second_api_client/models/personalized_channel_span_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(PersonalizedChannelSpanType)
}
