#include "api_client/src/model/forward.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Forward)
} // namespace ondrel::api_client
