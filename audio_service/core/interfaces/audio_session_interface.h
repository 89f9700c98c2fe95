#pragma once

#include "platform/async/stream.h"

#include <qcoro/qcorotask.h>

namespace ondrel::audio {

// An interruption reported by the system's audio session.
struct AudioSessionInterruption
{
    bool begin = true;

    bool operator==(const AudioSessionInterruption&) const = default;
};

// The system's audio session, where the platform has one.
class AudioSessionServiceInterface
{
public:
    virtual ~AudioSessionServiceInterface() = default;

    // Whether the session may be used now.
    virtual QCoro::Task<bool> check() = 0;
    // Sets up the default session.
    virtual QCoro::Task<void> configure() = 0;
    // The output route went away (headphones unplugged).
    virtual Stream<bool> becomingNoisyStream() = 0;
    virtual Stream<AudioSessionInterruption> interruptionStream() = 0;
};

} // namespace ondrel::audio
