#include "api_client/src/model/update_action.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateAction)
} // namespace ondrel::api_client
