#include "api_client/src/model/update.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Update)
} // namespace ondrel::api_client
