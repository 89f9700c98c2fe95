#include "api_client/src/model/direction.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Direction)
} // namespace ondrel::api_client
