#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A stretch of text with where it starts and ends in the audio, in milliseconds (camel-case
// keys).
#define ONDREL_TRANSFER_FIELDS_WordsWithTimeCode(F)                                                \
    F(QString, words, "words", required)                                                           \
    F(double, startMs, "startMs", required)                                                        \
    F(double, endMs, "endMs", required)
ONDREL_TRANSFER_OBJECT(WordsWithTimeCode)

} // namespace ondrel::second_api_client
