#pragma once

#include "api_client/src/model/translation_mode.h"
#include "api_client/src/model/tts_mode.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The user's voice settings for every conversation.
#define ONDREL_WIRE_FIELDS_UpdateGlobalVoiceSettings(F)                                            \
    F(TTSMode, ttsMode, "tts_mode", required)                                                      \
    F(TranslationMode, translationMode, "translation_mode", required)                              \
    F(bool, preserveSendersVoice, "preserve_senders_voice", optional)
ONDREL_WIRE_RECORD(UpdateGlobalVoiceSettings)

} // namespace ondrel::api_client
