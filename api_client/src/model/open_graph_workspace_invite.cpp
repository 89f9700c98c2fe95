#include "api_client/src/model/open_graph_workspace_invite.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OpenGraphWorkspaceInvite)
} // namespace ondrel::api_client
