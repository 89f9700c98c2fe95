#include "api_client/src/model/message_source.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageSource)
} // namespace ondrel::api_client
