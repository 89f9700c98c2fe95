#pragma once

#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QByteArray>

namespace ondrel::audio {

// Turns the PCM of one take into its encoded stream, one whole page per value.
class TranscodingService
{
public:
    virtual ~TranscodingService() = default;

    // `pcm`: a single-subscription stream of 16-bit little-endian mono 48 kHz chunks of any
    // length. The result is single-subscription too; nothing runs until it is listened to. It
    // ends after the last page when `pcm` ends; a failure is its last value; cancelling it stops
    // the work at once (no further page, no end page) and releases the encoder.
    virtual Stream<Result<QByteArray>> transcode(Stream<QByteArray> pcm) = 0;
};

} // namespace ondrel::audio
