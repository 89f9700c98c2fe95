#include "api_client/src/model/caught_up_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(CaughtUpStatus)
} // namespace ondrel::api_client
