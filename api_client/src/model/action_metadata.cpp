#include "api_client/src/model/action_metadata.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ActionMetadata)
} // namespace ondrel::api_client
