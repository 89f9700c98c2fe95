#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One run of transcript words as the version-5 audio bodies send it: both times are required.
#define ONDREL_WIRE_FIELDS_V5TranscriptTimeCodePayload(F)                                          \
    F(QString, words, "words", required)                                                           \
    F(wire::Number, startMs, "startMs", required)                                                  \
    F(wire::Number, endMs, "endMs", required)
ONDREL_WIRE_RECORD(V5TranscriptTimeCodePayload)

} // namespace ondrel::api_client
