#include "api_client/src/model/original_message_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OriginalMessageInfo)
} // namespace ondrel::api_client
