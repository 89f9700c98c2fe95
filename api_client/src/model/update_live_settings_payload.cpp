#include "api_client/src/model/update_live_settings_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateLiveSettingsPayload)
} // namespace ondrel::api_client
