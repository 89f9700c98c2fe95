#pragma once

#include "second_api_client/models/words_with_time_code.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that replaces the text of one audio rendition of a message.
#define ONDREL_TRANSFER_FIELDS_MessageTranscriptV2(F)                                              \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, audioId, "audio_id", required)                                                      \
    F(transfer::List<WordsWithTimeCode>, words, "words", always)
ONDREL_TRANSFER_OBJECT(MessageTranscriptV2)

} // namespace ondrel::second_api_client
