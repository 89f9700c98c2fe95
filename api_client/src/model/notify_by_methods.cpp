#include "api_client/src/model/notify_by_methods.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NotifyByMethods)
} // namespace ondrel::api_client
