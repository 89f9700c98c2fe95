#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One text rendition's kind.
#define ONDREL_TRANSFER_VALUES_TextModelType(V)                                                    \
    V(transcript, "transcript")                                                                    \
    V(transcriptWithTimecode, "transcript_with_timecode")                                          \
    V(summary, "summary")                                                                          \
    V(topic, "topic")                                                                              \
    V(bulletList, "bullet_list")
ONDREL_TRANSFER_ENUM(TextModelType)

} // namespace ondrel::second_api_client
