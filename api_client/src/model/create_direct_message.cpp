#include "api_client/src/model/create_direct_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateDirectMessage)
} // namespace ondrel::api_client
