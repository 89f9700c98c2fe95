#include "api_client/src/model/start_prerecorded_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StartPrerecordedMessage)
} // namespace ondrel::api_client
