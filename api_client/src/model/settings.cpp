#include "api_client/src/model/settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Settings)
} // namespace ondrel::api_client
