#include "second_api_client/models/update_global_voice_settings.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UpdateGlobalVoiceSettings)
}
