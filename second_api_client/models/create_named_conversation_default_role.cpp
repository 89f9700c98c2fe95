#include "second_api_client/models/create_named_conversation_default_role.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(CreateNamedConversationDefaultRole)
}
