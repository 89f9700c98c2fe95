#include "api_client/src/model/create_suggestions_from_messages_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateSuggestionsFromMessagesPayload)
} // namespace ondrel::api_client
