#include "api_client/src/model/add_collaborators.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddCollaborators)
} // namespace ondrel::api_client
