#include "api_client/src/model/heard_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(HeardStatus)
} // namespace ondrel::api_client
