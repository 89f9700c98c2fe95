#include "second_api_client/models/dervied_conversation_source_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(DerviedConversationSourceType)
}
