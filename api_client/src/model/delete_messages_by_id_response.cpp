#include "api_client/src/model/delete_messages_by_id_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(DeleteMessagesByIdResponse)
} // namespace ondrel::api_client
