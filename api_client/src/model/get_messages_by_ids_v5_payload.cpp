#include "api_client/src/model/get_messages_by_ids_v5_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetMessagesByIdsV5Payload)
} // namespace ondrel::api_client
