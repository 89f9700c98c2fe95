#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One audio rendition of a message: the recording as made (`isOriginalAudio`) or one produced
// from it.
#define ONDREL_TRANSFER_FIELDS_AudioModelV2(F)                                                     \
    F(QString, id, "_id", required)                                                                \
    F(QString, url, "url", required)                                                               \
    F(QString, extension, "extension", optional)                                                   \
    F(bool, streaming, "streaming", required)                                                      \
    F(QString, language, "language", required)                                                     \
    F(double, durationMs, "duration_ms", required)                                                 \
    F(transfer::List<double>, waveformPercentages, "waveform_percentages", always)                 \
    F(bool, isOriginalAudio, "is_original_audio", required)
ONDREL_TRANSFER_OBJECT(AudioModelV2)

} // namespace ondrel::second_api_client
