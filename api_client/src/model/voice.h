#pragma once

#include "api_client/src/model/gender.h"
#include "api_client/src/model/quality.h"
#include "api_client/src/model/voice_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One voice the service can speak with, in one language.
#define ONDREL_WIRE_FIELDS_Voice(F)                                                                \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(VoiceType, type, "type", required)                                                           \
    F(Gender, gender, "gender", required)                                                          \
    F(Quality, quality, "quality", required)                                                       \
    F(QString, languageCode, "language_code", required)
ONDREL_WIRE_RECORD(Voice)

} // namespace ondrel::api_client
