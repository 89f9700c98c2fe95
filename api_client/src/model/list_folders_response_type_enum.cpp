#include "api_client/src/model/list_folders_response_type_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListFoldersResponseTypeEnum)
} // namespace ondrel::api_client
