#pragma once

#include "second_api_client/models/text_model_type.h"
#include "second_api_client/models/timed_text.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One text rendition of a message (transcript, summary, ...) in one language.
#define ONDREL_TRANSFER_FIELDS_TextModel(F)                                                        \
    F(TextModelType, type, "type", always)                                                         \
    F(QString, audioId, "audio_id", optional)                                                      \
    F(QString, languageId, "language_id", required)                                                \
    F(QString, value, "value", required)                                                           \
    F(transfer::List<TimedText>, timecodes, "timecodes", always)
ONDREL_TRANSFER_OBJECT(TextModel)

} // namespace ondrel::second_api_client
