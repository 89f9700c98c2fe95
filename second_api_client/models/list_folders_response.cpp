#include "second_api_client/models/list_folders_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ListFoldersResponse)
}
