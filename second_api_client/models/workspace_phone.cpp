#include "second_api_client/models/workspace_phone.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(WorkspacePhone)
}
