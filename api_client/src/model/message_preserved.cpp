#include "api_client/src/model/message_preserved.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessagePreserved)
} // namespace ondrel::api_client
