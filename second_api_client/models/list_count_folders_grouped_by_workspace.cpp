#include "second_api_client/models/list_count_folders_grouped_by_workspace.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ListCountFoldersGroupedByWorkspace)
}
