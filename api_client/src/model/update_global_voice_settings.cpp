#include "api_client/src/model/update_global_voice_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateGlobalVoiceSettings)
} // namespace ondrel::api_client
