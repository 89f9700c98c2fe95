#include "api_client/src/model/workspace_membership_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WorkspaceMembershipModel)
} // namespace ondrel::api_client
