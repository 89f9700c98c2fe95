#include "second_api_client/models/suggested_workspaces_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SuggestedWorkspacesResponse)
}
