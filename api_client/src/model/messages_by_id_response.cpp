#include "api_client/src/model/messages_by_id_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessagesByIdResponse)
} // namespace ondrel::api_client
