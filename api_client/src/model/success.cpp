#include "api_client/src/model/success.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Success)
} // namespace ondrel::api_client
