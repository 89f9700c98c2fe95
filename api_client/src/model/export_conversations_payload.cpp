#include "api_client/src/model/export_conversations_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ExportConversationsPayload)
} // namespace ondrel::api_client
