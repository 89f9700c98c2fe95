#include "api_client/src/model/delete_messages_by_id_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(DeleteMessagesByIdPayload)
} // namespace ondrel::api_client
