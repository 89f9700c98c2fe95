#include "api_client/src/model/start_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartMessage)
} // namespace ondrel::api_client
