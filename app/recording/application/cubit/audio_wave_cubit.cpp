#include "app/recording/application/cubit/audio_wave_cubit.h"

#include "app/recording/application/audio_level_tracker.h"
#include "app/recording/application/recording_manager_impl.h"

namespace ondrel {

AudioWaveCubit::AudioWaveCubit(RecordingManagerImpl& recordingManager,
                               AudioLevelTracker& levelTracker, Clock& clock)
    : OndrelCubit(std::vector<double>(AudioLevelTracker::kSamples, 0.0)), m_levels(levelTracker),
      m_clock(clock)
{
    // The subscriptions end with the controller, so their callbacks never outlive it.
    safeSubscribe(recordingManager.progressStream().listen(
        [this](const std::optional<audio::RecordingProgress>& progress) {
            if (!progress) {
                return;
            }
            m_levels.trackAudioLevel(progress->duration, progress->amplitude);
            const qint64 nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     m_clock.now().time_since_epoch())
                                     .count();
            if (nowMs - m_lastEmittedMs >= kMinimumGapMs) {
                m_lastEmittedMs = nowMs;
                emitState(m_levels.getWaveformSnapshot());
            }
        }));
    safeSubscribe(recordingManager.isRecordingStream().listen([this](bool recording) {
        if (!recording) {
            reset();
        }
    }));
    safeSubscribe(recordingManager.isPausedStream().listen([this](bool paused) {
        if (paused) {
            reset();
        }
    }));
}

void AudioWaveCubit::reset()
{
    m_lastEmittedMs = 0;
    emitState(std::vector<double>(AudioLevelTracker::kSamples, 0.0));
}

} // namespace ondrel
