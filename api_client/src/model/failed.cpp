#include "api_client/src/model/failed.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Failed)
} // namespace ondrel::api_client
