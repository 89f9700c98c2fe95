#include "second_api_client/models/folders_count_by_workspace_get_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(FoldersCountByWorkspaceGetType)
}
