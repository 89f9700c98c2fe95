#include "api_client/src/model/update_channel_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateChannelParameters)
} // namespace ondrel::api_client
