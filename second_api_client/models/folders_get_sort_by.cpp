#include "second_api_client/models/folders_get_sort_by.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(FoldersGetSortBy)
}
