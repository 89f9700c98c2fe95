#include "second_api_client/models/delete_messages_by_id_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(DeleteMessagesByIdPayload)
}
