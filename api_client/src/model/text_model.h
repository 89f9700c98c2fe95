#pragma once

#include "api_client/src/model/text_model_type.h"
#include "api_client/src/model/timed_text.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One text of a version-2 message (transcript, summary, topic, bullet list) in one language.
#define ONDREL_WIRE_FIELDS_TextModel(F)                                                            \
    F(TextModelType, type, "type", required)                                                       \
    F(QString, audioId, "audio_id", requiredNullable)                                              \
    F(QString, languageId, "language_id", required)                                                \
    F(QString, value, "value", required)                                                           \
    F(wire::List<TimedText>, timecodes, "timecodes", always)
ONDREL_WIRE_RECORD(TextModel)

} // namespace ondrel::api_client
