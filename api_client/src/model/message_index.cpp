#include "api_client/src/model/message_index.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageIndex)
} // namespace ondrel::api_client
