#include "second_api_client/models/dervied_conversation_source.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(DerviedConversationSource)
}
