#include "app/recording/application/audio_level_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ondrel {

using std::chrono::microseconds;
using std::chrono::seconds;

AudioLevelTracker::AudioLevelTracker(Clock& clock)
    : m_clock(clock), m_lastVoiceAt(clock.now()), m_lastLevelChangeAt(clock.now())
{}

AudioLevelState AudioLevelTracker::trackAudioLevel(microseconds duration, double level)
{
    const SysTime now = m_clock.now();
    m_samples[std::size_t(m_nextSample)] =
        std::isnan(level) ? 0.0 : std::clamp((level + 160) / 160, 0.0, 1.0);
    m_nextSample = (m_nextSample + 1) % kSamples;
    if (level != m_lastLevel || std::isnan(level) || std::isnan(m_lastLevel)) {
        m_lastLevelChangeAt = now;
    }
    m_lastLevel = level;
    return getAudioLevelState(duration, level, now);
}

AudioLevelState AudioLevelTracker::getAudioLevelState(microseconds duration, double level,
                                                      SysTime now)
{
    if (duration < seconds(1)) {
        return AudioLevelState::voice;
    }
    const bool deadLevel = level <= kDeadAtOrBelow || level >= 0;
    if (deadLevel && now - m_lastLevelChangeAt > seconds(1)) {
        return AudioLevelState::noAudio;
    }
    if (level < kVoiceAbove &&
        std::chrono::duration_cast<seconds>(now - m_lastVoiceAt) > seconds(5)) {
        return AudioLevelState::noVoice;
    }
    if (level > kVoiceAbove) {
        m_lastVoiceAt = now;
    }
    return AudioLevelState::voice;
}

std::vector<double> AudioLevelTracker::getWaveformSnapshot() const
{
    std::vector<double> snapshot;
    snapshot.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        snapshot.push_back(m_samples[std::size_t((m_nextSample + i) % kSamples)]);
    }
    return snapshot;
}

void AudioLevelTracker::reset()
{
    m_lastVoiceAt = m_clock.now();
    m_lastLevelChangeAt = m_lastVoiceAt;
    m_lastLevel = std::numeric_limits<double>::quiet_NaN();
    m_samples.fill(0.0);
    m_nextSample = 0;
}

} // namespace ondrel
