#include "api_client/src/model/list_folders_response_sort_direction_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ListFoldersResponseSortDirectionEnum)
} // namespace ondrel::api_client
