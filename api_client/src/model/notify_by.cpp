#include "api_client/src/model/notify_by.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NotifyBy)
} // namespace ondrel::api_client
