#include "api_client/src/model/quality.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(Quality)
} // namespace ondrel::api_client
