#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/implementations/subject_player_backend.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrel::audio {

// The progressive backend of the main player: complete files (over HTTP, or cached local files)
// and the HLS playlists of messages still being recorded, on the libmpv engine. A load only
// remembers the source: the engine opens it at the first `play`, so until then the state is idle
// with no length (isExpectedPrePlayIdleState). Logs under "JustAudioPlayer".
class JustAudioPlayer final : public SubjectPlayerBackend
{
public:
    static Result<std::shared_ptr<JustAudioPlayer>> create(MpvPlayer::Options engine);
    // The same engine: the live buffering settings only concern engines of other platforms.
    static Result<std::shared_ptr<JustAudioPlayer>> createForLiveStream(MpvPlayer::Options engine);

    explicit JustAudioPlayer(std::unique_ptr<MpvPlayer> engine);
    ~JustAudioPlayer() override;

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) override;
    QCoro::Task<VoidResult> play() override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop() override;
    QCoro::Task<VoidResult> seek(Duration position) override;
    // Nothing: the start position came with setAudioSource.
    QCoro::Task<VoidResult> seekBeforePlayback(Duration position) override;
    QCoro::Task<VoidResult> setSpeed(double speed) override;
    QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) override;
    // Keeps the speed for the next load only.
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed) override;

    bool isExpectedPrePlayIdleState() const override;
    bool isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const override;
    // True once the engine knows the length: a progressive stream has ended by then.
    Stream<bool> liveStreamEndedStream() const override;
    QString backendName() const override { return QStringLiteral("JustAudioPlayer"); }

    const MpvPlayer& engine() const { return *m_engine; }

private:
    struct Unopened
    {
        QUrl url;
        Duration start = Duration::zero();
    };

    void wireEngine();
    void syncState();
    void logBackendLine(const QString& operation) const;
    QString engineStateText() const;
    VoidResult failed(const QString& operation, const OndrelError& error);

    std::unique_ptr<MpvPlayer> m_engine;
    AudioLog m_log{QStringLiteral("JustAudioPlayer")};
    std::vector<Subscription> m_subscriptions;
    // The loaded source until the engine has opened it.
    std::optional<Unopened> m_unopened;
    std::optional<ProcessingState> m_lastLoggedProcessing;
};

} // namespace ondrel::audio
