#pragma once

#include "audio_service/models/player_state.h"
#include "audio_service/platform_interface/types/resolved_input_device.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace ondrel::audio {

// A level reading of the microphone, in dBFS (-160 for silence up to 0).
struct Amplitude
{
    double current = 0;
    double max = 0;

    bool operator==(const Amplitude&) const = default;
};

// Why a capture failed. Only `unknown` is retried automatically; nothing here produces the
// first value.
enum class RecordingErrorReason { none, routeUnstable, inputUnavailable, unknown };

struct RecordingError
{
    QString message = {};
    RecordingErrorReason reason = RecordingErrorReason::unknown;
    ResolvedInputDevice device = {};

    bool operator==(const RecordingError&) const = default;
};

namespace capture {

// One chunk of the capture (the recorder's own progress event is audio::RecordingProgress).
struct RecordingProgress
{
    // Capture time of the take when the chunk arrived, paused spans excluded.
    Duration duration = Duration::zero();
    // 16-bit little-endian mono PCM at 48 kHz.
    QByteArray data = {};
    Amplitude amplitude = {};
    bool isFinal = false;

    bool operator==(const RecordingProgress&) const = default;
};

} // namespace capture

// What a capture stream carries: chunks, and errors as they happen.
using RecordingResults = std::variant<capture::RecordingProgress, RecordingError>;

} // namespace ondrel::audio
