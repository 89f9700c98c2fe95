#include "api_client/src/model/setting.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Setting)
} // namespace ondrel::api_client
