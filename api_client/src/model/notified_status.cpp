#include "api_client/src/model/notified_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(NotifiedStatus)
} // namespace ondrel::api_client
