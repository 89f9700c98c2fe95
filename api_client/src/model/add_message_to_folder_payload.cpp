#include "api_client/src/model/add_message_to_folder_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddMessageToFolderPayload)
} // namespace ondrel::api_client
