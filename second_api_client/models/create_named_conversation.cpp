#include "second_api_client/models/create_named_conversation.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateNamedConversation)
}
