#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One playable rendition of a version-2 message's audio; the waveform levels are fractions between
// 0 and 1.
#define ONDREL_WIRE_FIELDS_AudioModelV2(F)                                                         \
    F(QString, id, "_id", required)                                                                \
    F(QString, url, "url", required)                                                               \
    F(QString, extension, "extension", requiredNullable)                                           \
    F(bool, streaming, "streaming", required)                                                      \
    F(QString, language, "language", required)                                                     \
    F(wire::Number, durationMs, "duration_ms", required)                                           \
    F(wire::List<wire::Number>, waveformPercentages, "waveform_percentages", always)               \
    F(bool, isOriginalAudio, "is_original_audio", required)
ONDREL_WIRE_RECORD(AudioModelV2)

} // namespace ondrel::api_client
