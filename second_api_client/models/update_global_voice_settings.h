#pragma once

#include "second_api_client/models/update_global_voice_settings_translation_mode.h"
#include "second_api_client/models/update_global_voice_settings_tts_mode.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The user's global voice settings. Sent only.
#define ONDREL_TRANSFER_FIELDS_UpdateGlobalVoiceSettings(F)                                        \
    F(UpdateGlobalVoiceSettingsTtsMode, ttsMode, "tts_mode", always)                               \
    F(UpdateGlobalVoiceSettingsTranslationMode, translationMode, "translation_mode", always)       \
    F(bool, preserveSendersVoice, "preserve_senders_voice", optional)
ONDREL_TRANSFER_OBJECT(UpdateGlobalVoiceSettings)

} // namespace ondrel::second_api_client
