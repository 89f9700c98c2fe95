#include "api_client/src/model/move_folder_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MoveFolderPayload)
} // namespace ondrel::api_client
