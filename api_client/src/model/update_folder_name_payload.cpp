#include "api_client/src/model/update_folder_name_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateFolderNamePayload)
} // namespace ondrel::api_client
