#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/implementations/subject_player_backend.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The live backend of this platform: live Opus streams over HTTP on the libmpv engine, tuned for
// live input (playback waits only 0.3 s when data runs dry), and told the stream has really
// ended when the demuxer reaches the end of its input. Logs under "MediaKitAudioPlayer".
class MediaKitAudioPlayer final : public LiveSubjectPlayerBackend
{
public:
    // How long an open waits for a first sign of the stream before it counts as opened.
    static constexpr std::chrono::seconds kOpenSignalWait{8};

    static Result<std::shared_ptr<MediaKitAudioPlayer>> create(MpvPlayer::Options engine,
                                                               Clock& clock);

    MediaKitAudioPlayer(std::unique_ptr<MpvPlayer> engine, Clock& clock);
    ~MediaKitAudioPlayer() override;

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) override;
    QCoro::Task<VoidResult> play() override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop() override;
    QCoro::Task<VoidResult> seek(Duration position) override;
    QCoro::Task<VoidResult> setSpeed(double speed) override;

    QString backendName() const override { return QStringLiteral("MediaKitAudioPlayer"); }

    // Whether a "demuxer-cache-state" value says the demuxer reached the end of its input: a
    // JSON object whose "eof" is true. Anything else (another JSON value, not JSON) is false.
    static bool demuxerReachedEnd(const QString& cacheState);

    const MpvPlayer& engine() const { return *m_engine; }

private:
    VoidResult tune();
    void wireEngine();
    QCoro::Task<VoidResult> open(QUrl url, std::optional<Duration> initialPosition);
    QCoro::Task<VoidResult> load();
    void emitState(std::optional<ProcessingState> forced = std::nullopt);

    std::unique_ptr<MpvPlayer> m_engine;
    Clock& m_clock;
    AudioLog m_log{QStringLiteral("MediaKitAudioPlayer")};
    std::vector<Subscription> m_subscriptions;
    bool m_playing = false;
    // The current source is open in the engine.
    bool m_loaded = false;
    // A seek asked while nothing was open, used by the next load.
    std::optional<Duration> m_pendingSeek;
    bool m_buffering = false;
    bool m_completed = false;
};

} // namespace ondrel::audio
