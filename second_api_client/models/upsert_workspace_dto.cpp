#include "second_api_client/models/upsert_workspace_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UpsertWorkspaceDto)
}
