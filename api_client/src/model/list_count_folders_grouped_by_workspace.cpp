#include "api_client/src/model/list_count_folders_grouped_by_workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ListCountFoldersGroupedByWorkspace)
} // namespace ondrel::api_client
