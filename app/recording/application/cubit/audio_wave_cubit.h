#pragma once

#include "domain/core/ondrel_cubit.h"

#include <vector>

namespace ondrel {

class AudioLevelTracker;
class Clock;
class RecordingManagerImpl;

// The waveform of the running take: the level tracker's last eight levels, oldest first,
// published at most every 100 ms as the recorder reports its progress; eight zeros while the
// recorder is paused or stopped.
class AudioWaveCubit final : public OndrelCubit<std::vector<double>>
{
public:
    static constexpr qint64 kMinimumGapMs = 100;

    AudioWaveCubit(RecordingManagerImpl& recordingManager, AudioLevelTracker& levelTracker,
                   Clock& clock);

    void reset();

private:
    AudioLevelTracker& m_levels;
    Clock& m_clock;
    qint64 m_lastEmittedMs = 0;
};

} // namespace ondrel
