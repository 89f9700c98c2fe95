#pragma once

#include <QString>
#include <optional>

namespace ondrel::audio {

// An event of a native capture layer, by its type index. This platform has no such layer, so
// none is ever made here; the interruption filter reads the indexes it knows.
struct AudioCaptureEvent
{
    int typeIndex = 0;
    QString typeName = {};
    std::optional<QString> message = {};

    bool operator==(const AudioCaptureEvent&) const = default;
};

// An event of a native audio layer (none on this platform).
struct NativeAudioEvent
{
    static constexpr int kAudioCaptureStarted = 7;
    int typeIndex = 0;

    bool operator==(const NativeAudioEvent&) const = default;
};

} // namespace ondrel::audio
