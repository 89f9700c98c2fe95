#include "api_client/src/model/create_prerecorded_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatePrerecordedMessage)
} // namespace ondrel::api_client
