#include "api_client/src/model/start_welcome_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartWelcomeMessage)
} // namespace ondrel::api_client
