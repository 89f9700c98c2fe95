#include "api_client/src/model/push_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PushInfo)
} // namespace ondrel::api_client
