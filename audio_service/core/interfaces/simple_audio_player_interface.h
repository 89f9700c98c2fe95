#pragma once

#include "audio_service/models/audio_source.h"
#include "audio_service/models/player_state.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::audio {

// The player of short sounds: ear-cons, local files and previews. Each play completes only when
// the sound has played to its end (or, if it was stopped, when the player next completes one).
class SimpleAudioPlayerInterface
{
public:
    virtual ~SimpleAudioPlayerInterface() = default;

    // Never fails: a failure is logged and swallowed.
    virtual QCoro::Task<void> playAsset(QString assetPath) = 0;
    virtual QCoro::Task<VoidResult> playFilePath(QString filePath) = 0;
    // Progressive files and HLS playlists; anything else fails with "Invalid audio source".
    virtual QCoro::Task<VoidResult> playAudioSource(AudioSourcePtr source) = 0;
    // Pauses when playing, otherwise plays.
    virtual QCoro::Task<VoidResult> pause() = 0;
    // Stops, unless `path` names something other than the asset or file played last.
    virtual QCoro::Task<VoidResult> stop(std::optional<QString> path) = 0;
    virtual Stream<bool> playingStream() const = 0;
    // The length of what is loaded; none while nothing is.
    virtual Stream<std::optional<Duration>> durationController() const = 0;
};

} // namespace ondrel::audio
