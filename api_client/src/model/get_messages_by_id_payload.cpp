#include "api_client/src/model/get_messages_by_id_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessagesByIdPayload)
} // namespace ondrel::api_client
