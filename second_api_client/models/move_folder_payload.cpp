#include "second_api_client/models/move_folder_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MoveFolderPayload)
}
