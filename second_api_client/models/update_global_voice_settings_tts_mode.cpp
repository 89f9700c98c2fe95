#include "second_api_client/models/update_global_voice_settings_tts_mode.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(UpdateGlobalVoiceSettingsTtsMode)
}
