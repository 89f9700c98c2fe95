#include "api_client/src/model/live_platform.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(LivePlatform)
} // namespace ondrel::api_client
