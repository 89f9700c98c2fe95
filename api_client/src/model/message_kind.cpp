#include "api_client/src/model/message_kind.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageKind)
} // namespace ondrel::api_client
