#include "api_client/src/model/message_forward_visibility_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(MessageForwardVisibilityEnum)
} // namespace ondrel::api_client
