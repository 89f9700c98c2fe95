#include "api_client/src/model/creatable_workspace.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatableWorkspace)
} // namespace ondrel::api_client
