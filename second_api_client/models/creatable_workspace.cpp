#include "second_api_client/models/creatable_workspace.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreatableWorkspace)
}
