#pragma once

#include "audio_service/platform_interface/types/capture_event.h"
#include "audio_service/platform_interface/types/recording_results.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QString>
#include <optional>

namespace ondrel::audio {

// The platform under the recorder: the capture, its controls and the native event streams.
class OndrelAudioPlatform
{
public:
    virtual ~OndrelAudioPlatform() = default;

    // Starts a capture and answers the stream its chunks and errors arrive on (one stream shared
    // by every capture of the platform object).
    virtual Result<Stream<RecordingResults>> stream() = 0;
    virtual VoidResult pause() = 0;
    virtual VoidResult resume() = 0;
    virtual Result<std::optional<QString>> stop() = 0;
    // Whether the last take carried any sound; platforms that cannot tell answer true.
    virtual bool lastTakeCarriedAudio() = 0;
    virtual Stream<AudioCaptureEvent> captureEventStream() = 0;
    virtual Stream<NativeAudioEvent> nativeEventStream() = 0;
};

} // namespace ondrel::audio
