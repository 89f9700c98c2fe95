#include "api_client/src/model/create_folder_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateFolderPayload)
} // namespace ondrel::api_client
