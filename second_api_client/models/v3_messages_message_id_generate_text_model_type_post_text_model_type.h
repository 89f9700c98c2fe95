#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The kind of text to generate for a message.
#define ONDREL_TRANSFER_VALUES_V3MessagesMessageIdGenerateTextModelTypePostTextModelType(V)        \
    V(transcript, "transcript")                                                                    \
    V(transcriptWithTimecode, "transcript_with_timecode")                                          \
    V(summary, "summary")                                                                          \
    V(topic, "topic")                                                                              \
    V(bulletList, "bullet_list")
ONDREL_TRANSFER_ENUM(V3MessagesMessageIdGenerateTextModelTypePostTextModelType)

} // namespace ondrel::second_api_client
