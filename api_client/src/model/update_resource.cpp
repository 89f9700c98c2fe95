#include "api_client/src/model/update_resource.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UpdateResource)
} // namespace ondrel::api_client
