#pragma once

#include "api_client/src/model/words_with_time_code.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A message's transcript as runs of words, with the voice that reads it aloud.
#define ONDREL_WIRE_FIELDS_MessageTranscript(F)                                                    \
    F(QString, messageGuid, "message_guid", required)                                              \
    F(wire::List<WordsWithTimeCode>, words, "words", always)                                       \
    F(QString, ttsVoice, "tts_voice", optionalNullable)
ONDREL_WIRE_RECORD(MessageTranscript)

} // namespace ondrel::api_client
