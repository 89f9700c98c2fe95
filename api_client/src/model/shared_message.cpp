#include "api_client/src/model/shared_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SharedMessage)
} // namespace ondrel::api_client
