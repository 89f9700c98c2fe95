#include "second_api_client/models/create_suggestions_from_messages_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateSuggestionsFromMessagesPayload)
}
