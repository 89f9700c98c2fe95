#include "api_client/src/model/create_named_conversation_visibility_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateNamedConversationVisibilityEnum)
} // namespace ondrel::api_client
