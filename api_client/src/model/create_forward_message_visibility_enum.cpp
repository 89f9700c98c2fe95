#include "api_client/src/model/create_forward_message_visibility_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateForwardMessageVisibilityEnum)
} // namespace ondrel::api_client
