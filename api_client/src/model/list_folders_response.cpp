#include "api_client/src/model/list_folders_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListFoldersResponse)
} // namespace ondrel::api_client
