#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One run of transcript words with an optional span; the time keys are camel case.
#define ONDREL_WIRE_FIELDS_WordsWithTimeCode(F)                                                    \
    F(QString, words, "words", required)                                                           \
    F(wire::Number, startMs, "startMs", optionalNullable)                                          \
    F(wire::Number, endMs, "endMs", optionalNullable)
ONDREL_WIRE_RECORD(WordsWithTimeCode)

} // namespace ondrel::api_client
