#include "api_client/src/model/sort_folder_by.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(SortFolderBy)
} // namespace ondrel::api_client
