#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of one text of a version-2 message; readers take the fallback as a transcript.
#define ONDREL_WIRE_VALUES_TextModelType(V)                                                        \
    V(transcript, "transcript")                                                                    \
    V(transcriptWithTimecode, "transcript_with_timecode")                                          \
    V(summary, "summary")                                                                          \
    V(topic, "topic")                                                                              \
    V(bulletList, "bullet_list")
ONDREL_WIRE_ENUM(TextModelType)

} // namespace ondrel::api_client
