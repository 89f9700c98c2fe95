#include "api_client/src/model/available_channel.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AvailableChannel)
} // namespace ondrel::api_client
