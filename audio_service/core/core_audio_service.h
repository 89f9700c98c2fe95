#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/interfaces/audio_player_interface.h"
#include "audio_service/core/interfaces/audio_recorder_interface.h"
#include "audio_service/core/interfaces/audio_session_interface.h"
#include "audio_service/core/interfaces/simple_audio_player_interface.h"
#include "audio_service/core/recorder_interruption_filter.h"
#include "audio_service/platform_interface/ondrel_platform_interface.h"

#include <memory>
#include <vector>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The one door into the audio package: the microphone recorder, the main player, the simple
// player and the audio session, for the life of the process. Beside forwarding, it keeps
// recording and playback apart (a start, retry or resume of a take stops a playing main player;
// loading and playing refuse while a take runs, paused included), retries a failed capture 300 ms
// later, and logs the player operations that matter under "CoreAudioService". This platform never
// hands the playback focus back to the system, so there is no release step after playback.
class CoreAudioService
{
public:
    static constexpr std::chrono::milliseconds kRetryDelay{300};

    struct Deps
    {
        std::shared_ptr<AudioRecorderInterface> recorder;
        std::shared_ptr<MainAudioPlayer> mainPlayer;
        std::shared_ptr<SimpleAudioPlayerInterface> simplePlayer;
        std::shared_ptr<AudioSessionServiceInterface> session;
        // The source of the capture and native event streams.
        std::shared_ptr<OndrelAudioPlatform> platform;
    };

    // Wires the listeners on the collaborators (all required; kept for the facade's life).
    CoreAudioService(Deps deps, Clock& clock);
    ~CoreAudioService();
    CoreAudioService(const CoreAudioService&) = delete;
    CoreAudioService& operator=(const CoreAudioService&) = delete;

    // --- Recording ---
    // Stops a playing main player, then starts the take. The answer says whether the recorder
    // started or refused (throttled, already active); a failure to start is the error.
    QCoro::Task<Result<RecorderStartOutcome>> startRecording(RecorderSettings settings);
    // Run by the recorder after a capture error: stops the main player, waits 300 ms, and starts
    // the capture again unless the session refuses. A failure is logged, not passed on.
    QCoro::Task<void> retryRecording(RecorderSettings settings);
    Result<bool> pauseRecording();
    // Fails with "Cant enable audio session" when asked to configure a session that refuses.
    QCoro::Task<VoidResult> resumeRecording(bool configureAudioSession);
    QCoro::Task<Result<std::optional<QString>>> stopRecording();
    bool lastTakeCarriedAudio();
    bool isRecording() const;
    bool isRecorderPaused() const;
    bool isRecorderInitializing() const;
    Duration recorderDuration() const;
    Stream<bool> isRecordingStream() const;
    Stream<bool> isRecorderPausedStream() const;
    Stream<RecorderSessionState> recorderSessionStateStream() const;
    Stream<std::optional<RecordingProgress>> recorderProgressStream() const;
    Stream<std::optional<QByteArray>> recorderDataStream() const;
    Stream<std::optional<RecordingError>> recorderErrorStream() const;
    QCoro::Task<bool> checkAudioSession();
    // Runs the session's set-up on request. The facade counts the session as configured from
    // construction on, so a retry or a resume never sets it up: they only ask `check`.
    QCoro::Task<void> configureDefaultAudioSession();
    Stream<bool> becomeNoisyStream() const;
    Stream<AudioSessionInterruption> interruptionStream() const;
    Stream<AudioCaptureEvent> captureEventStream() const;
    Stream<NativeAudioEvent> nativeEventStream() const;
    // Interruptions the filter let through (nothing in this system listens).
    Stream<RecorderInterruption> recorderInterruptionStream() const;
    // Always false: nothing in this system marks a take as interrupted (the interruptions above
    // have no listener).
    bool isInterrupted() const { return false; }

    // --- Main player ---
    // Answers none, and loads nothing, while a take runs.
    QCoro::Task<Result<std::optional<Duration>>>
    setPlayerAudioSource(AudioSourcePtr source, Duration initialPosition, bool followLive = false);
    // Without a position or speed, the player's current one. Does nothing while a take runs.
    QCoro::Task<VoidResult> play(std::optional<Duration> initialPosition = std::nullopt,
                                 std::optional<double> speed = std::nullopt);
    QCoro::Task<VoidResult> seekPlayer(Duration position);
    QCoro::Task<VoidResult> pausePlayer();
    QCoro::Task<VoidResult> stopPlayer();
    QCoro::Task<VoidResult> seekBeforePlayback(Duration position);
    QCoro::Task<VoidResult> setPlayerSpeed(double speed);
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed);
    QCoro::Task<VoidResult> setFollowLive(bool followLive);
    QCoro::Task<VoidResult> setLivePlaybackConfig(LivePlaybackConfig config);
    LivePlaybackState livePlaybackState() const;
    Stream<LivePlaybackState> livePlaybackStateStream() const;
    bool canPlay() const;
    bool isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const;
    bool isExpectedPrePlayIdleState() const;
    PlayerState playerState() const;
    Duration playerPosition() const;
    Duration playerDuration() const;
    Duration playerBufferedPosition() const;
    double playerSpeed() const;
    AudioSourcePtr audioSource() const;
    Stream<PlayerState> playerStateStream() const;
    Stream<Duration> playerPositionStream() const;
    Stream<Duration> playerDurationStream() const;
    Stream<double> playerSpeedStream() const;
    bool isPlaybackActive() const { return m_playbackActive; }

    // --- Simple player ---
    QCoro::Task<void> simplePlayAsset(QString assetPath);
    QCoro::Task<VoidResult> simplePlayFilePath(QString filePath);
    QCoro::Task<VoidResult> simplePlayAudioSource(AudioSourcePtr source);
    QCoro::Task<VoidResult> pauseSimplePlayer();
    QCoro::Task<VoidResult> stopSimplePlayer(std::optional<QString> path = std::nullopt);
    Stream<std::optional<Duration>> simplePlayerDuration() const;
    // The same values as simplePlayerDuration (the length, not the playing position).
    Stream<std::optional<Duration>> simplePlayerPosition() const;

private:
    void wireListeners();
    RecorderStartOptions startOptions(const RecorderSettings& settings, bool isRetry);
    QCoro::Task<void> stopPlayerIfPlaying();
    void onMainPlayerStateChanged(const PlayerState& state);
    QString playerStateText() const;

    Deps m_deps;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("CoreAudioService")};
    AudioLog m_defaultLog{QString()};
    RecorderInterruptionFilter m_interruptionFilter;
    Subject<RecorderInterruption> m_recorderInterruptions;
    std::vector<Subscription> m_subscriptions;
    bool m_playbackActive = false;
    // Lets a retry that outlives the facade (it waits on the clock) find that out.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel::audio
