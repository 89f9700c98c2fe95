#include "api_client/src/model/personalized_channel.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PersonalizedChannel)
} // namespace ondrel::api_client
