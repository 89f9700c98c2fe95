#include "api_client/src/model/upsert_workspace_dto.h"

#include "api_client/wire/never_null.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpsertWorkspaceDto)
ONDREL_WIRE_NEVER_NULL(UpsertWorkspaceDto, "nameValue");
} // namespace ondrel::api_client
