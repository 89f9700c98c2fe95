#include "api_client/src/model/live_settings_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(LiveSettingsResponse)
} // namespace ondrel::api_client
