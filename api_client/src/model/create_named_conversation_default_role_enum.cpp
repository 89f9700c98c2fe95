#include "api_client/src/model/create_named_conversation_default_role_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CreateNamedConversationDefaultRoleEnum)
} // namespace ondrel::api_client
