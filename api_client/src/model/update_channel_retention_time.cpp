#include "api_client/src/model/update_channel_retention_time.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateChannelRetentionTime)
} // namespace ondrel::api_client
