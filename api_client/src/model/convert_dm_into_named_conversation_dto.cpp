#include "api_client/src/model/convert_dm_into_named_conversation_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ConvertDmIntoNamedConversationDto)
} // namespace ondrel::api_client
