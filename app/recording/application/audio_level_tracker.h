#pragma once

#include "domain/core/enum_table.h"
#include "platform/async/clock.h"

#include <array>
#include <chrono>
#include <vector>

namespace ondrel {

// What the microphone level of the running take says.
enum class AudioLevelState { noAudio, noVoice, voice };
inline constexpr EnumTable<AudioLevelState, 3> kAudioLevelStateNames{{
    {AudioLevelState::noAudio, "noAudio"},
    {AudioLevelState::noVoice, "noVoice"},
    {AudioLevelState::voice, "voice"},
}};

// Classifies the level of the running take (in dB from -160 to 0) as voice, no voice (the user is
// silent: below -30 dB for more than 5 whole seconds) or no audio (the input is dead: at or below
// -90 dB, or at or above 0 dB, without any change for more than 1 s), and keeps the last eight
// levels, normalised to 0..1, for the waveform. The first second of a take is always voice.
// One tracker is shared by every reader of the level: each call adds one sample.
class AudioLevelTracker
{
public:
    static constexpr int kSamples = 8;
    static constexpr double kVoiceAbove = -30;
    static constexpr double kDeadAtOrBelow = -90;

    explicit AudioLevelTracker(Clock& clock);

    AudioLevelState trackAudioLevel(std::chrono::microseconds duration, double level);
    // The last eight normalised levels, oldest first.
    std::vector<double> getWaveformSnapshot() const;
    void reset();

private:
    AudioLevelState getAudioLevelState(std::chrono::microseconds duration, double level,
                                       SysTime now);

    Clock& m_clock;
    SysTime m_lastVoiceAt;
    SysTime m_lastLevelChangeAt;
    double m_lastLevel = -160;
    std::array<double, kSamples> m_samples{};
    int m_nextSample = 0;
};

} // namespace ondrel
