#pragma once

#include "api_client/src/model/request_attachment.h"
#include "api_client/src/model/words_with_time_code.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The description sent beside the audio file that completes a started message. The duration is a
// number so that a real sent as 1500.0 stays a real; both lists are always written.
#define ONDREL_WIRE_FIELDS_CompleteMessage(F)                                                      \
    F(QString, messageId, "message_id", required)                                                  \
    F(wire::Number, duration, "duration", required)                                                \
    F(wire::List<WordsWithTimeCode>, transcriptTimecodes, "transcript_timecodes", always)          \
    F(wire::List<RequestAttachment>, attachments, "attachments", always)
ONDREL_WIRE_RECORD(CompleteMessage)

} // namespace ondrel::api_client
