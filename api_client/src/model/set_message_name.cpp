#include "api_client/src/model/set_message_name.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SetMessageName)
} // namespace ondrel::api_client
