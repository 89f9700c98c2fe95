#pragma once

#include "api_client/src/model/words_with_time_code.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that replaces the transcript runs of one content of a message.
#define ONDREL_WIRE_FIELDS_UpdateMessageTranscriptV6Payload(F)                                     \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, contentId, "content_id", required)                                                  \
    F(wire::List<WordsWithTimeCode>, words, "words", always)
ONDREL_WIRE_RECORD(UpdateMessageTranscriptV6Payload)

} // namespace ondrel::api_client
