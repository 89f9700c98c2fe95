#include "second_api_client/models/list_folders_response_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ListFoldersResponseType)
}
