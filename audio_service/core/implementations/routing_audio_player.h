#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/core/implementations/mpv_player.h"
#include "audio_service/core/interfaces/audio_player_interface.h"
#include "audio_service/core/live_speed_controller.h"
#include "audio_service/core/live_stream_backend.h"
#include "platform/async/async_mutex.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QNetworkAccessManager;

namespace ondrel {
class Clock;
}

namespace ondrel::audio {

// The main player of the app. Finished files and HLS playlists go to the progressive backend, live
// Opus streams to the live backend (made at the first one and kept); the streams of the backend in
// use are this player's own. It owns the speed model (the speed the user asked for, and the live
// speed the LiveSpeedController derives near the live edge; only the active backend ever plays at
// the live speed) and finds out when a live source has ended: from the live backend for Opus, by
// watching the HLS playlist while it plays. Logs under "RoutingAudioPlayer".
//
// Only http, https and local files inside the app's folders are played.
class RoutingAudioPlayer final : public MainAudioPlayer
{
public:
    // Answers the playlist's text, or fails with a PlaylistFetchError.
    using PlaylistFetch = std::function<QCoro::Task<Result<QString>>(QUrl)>;

    struct Deps
    {
        std::shared_ptr<PlayerBackend> progressivePlayer;
        LivePlayerFactory liveFactory;
        PlaylistFetch fetchPlaylist;
        std::set<PlaybackFormat> supportedFormats;
        // Local files are played only below these folders (the app's cache).
        QStringList fileFolders = {};
        std::chrono::milliseconds playlistPollInterval = std::chrono::seconds(2);
    };

    struct Options
    {
        // "null" on headless machines; empty for the system's default output.
        QString audioOutput = {};
        // The folders local files may be played from: the app's audio cache.
        QStringList fileFolders = {};
    };

    // The app's player: the progressive backend on libmpv, the platform's live backend, and
    // playlists fetched with a plain GET.
    static Result<std::shared_ptr<RoutingAudioPlayer>> create(Options options, Clock& clock);

    RoutingAudioPlayer(Deps deps, Clock& clock);
    ~RoutingAudioPlayer() override;
    RoutingAudioPlayer(const RoutingAudioPlayer&) = delete;
    RoutingAudioPlayer& operator=(const RoutingAudioPlayer&) = delete;

    // Status 200 answers the body (UTF-8); anything else fails with "playlist answered <status>".
    static QCoro::Task<Result<QString>>
    httpFetchPlaylist(std::shared_ptr<QNetworkAccessManager> network, QUrl uri);
    // The address of the first variant a master playlist lists, as written.
    static std::optional<QString> firstVariant(const QString& playlist);
    // A variant's address resolved against the playlist's. The service token of the playlist
    // goes along to a variant of the same origin, never to another one.
    static QUrl variantAddress(const QUrl& playlist, const QString& variant);

    QCoro::Task<Result<std::optional<Duration>>>
    setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition, bool resetPlayer,
                   bool preload) override;
    QCoro::Task<VoidResult> play() override;
    QCoro::Task<VoidResult> pause() override;
    QCoro::Task<VoidResult> stop() override;
    QCoro::Task<VoidResult> seek(Duration position) override;
    QCoro::Task<VoidResult> seekBeforePlayback(Duration position) override;
    QCoro::Task<VoidResult> setSpeed(double speed) override;
    QCoro::Task<VoidResult> playFromLoadedState(Duration position, double speed) override;
    QCoro::Task<VoidResult> prepareLoadedSourceSpeed(double speed) override;
    QCoro::Task<VoidResult> setFollowLive(bool followLive) override;
    QCoro::Task<VoidResult> setLivePlaybackConfig(LivePlaybackConfig config) override;

    PlayerState state() const override { return activePlayer()->state(); }
    Stream<PlayerState> stateStream() const override;
    Duration position() const override { return activePlayer()->position(); }
    Stream<Duration> positionStream() const override;
    Duration duration() const override;
    Stream<Duration> durationStream() const override;
    Duration bufferedPosition() const override { return activePlayer()->bufferedPosition(); }
    Stream<Duration> bufferedPositionStream() const override;
    double speed() const override { return m_userSpeed.value(); }
    Stream<double> speedStream() const override { return m_userSpeed.stream().distinct(); }
    AudioSourcePtr audioSource() const override { return m_audioSource.value(); }
    bool isExpectedPrePlayIdleState() const override;
    bool isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const override;
    LivePlaybackState livePlaybackState() const override { return m_liveState.value(); }
    Stream<LivePlaybackState> livePlaybackStateStream() const override
    {
        return m_liveState.stream().distinct();
    }
    const std::set<PlaybackFormat>& supportedFormats() const override { return m_formats; }

    std::shared_ptr<PlayerBackend> activePlayer() const { return m_active.value(); }
    std::shared_ptr<PlayerBackend> progressivePlayer() const { return m_progressive; }
    std::shared_ptr<PlayerBackend> livePlayer() const { return m_livePlayer; }

private:
    struct LiveSource
    {
        std::shared_ptr<PlayerBackend> backend;
        AudioSourcePtr source;
    };
    struct PlaylistWatch;
    using BackendPtr = std::shared_ptr<PlayerBackend>;

    QCoro::Task<Result<PlayerBackendHandle>> livePlayerOrCreate();
    QCoro::Task<Result<std::optional<Duration>>> setOn(BackendPtr target, AudioSourcePtr forBackend,
                                                       std::optional<Duration> initialPosition,
                                                       std::optional<LiveStreamKind> kind,
                                                       AudioSourcePtr callersSource);
    QCoro::Task<void> resumeAfterSwitch(BackendPtr target);
    void setUserSpeed(double speed);
    void publishLiveState();
    QCoro::Task<VoidResult> applySpeeds();
    QCoro::Task<VoidResult> applySpeedsInOrder();
    QCoro::Task<void> applySpeedsLogged();
    bool playsLiveOpus() const { return m_liveKind == LiveStreamKind::opus; }
    void setLiveSource(std::optional<LiveSource> liveSource);
    void rewireSamples();
    void onSampleValue();
    void onLiveSample(Duration edge, Duration position);
    void onEndedValue(bool ended);
    void onWatchedPlaying(const std::shared_ptr<PlaylistWatch>& watch, bool playing);
    static QCoro::Task<void> watchPlaylistEnd(RoutingAudioPlayer* self,
                                              std::shared_ptr<PlaylistWatch> watch,
                                              std::uint64_t generation);

    Clock& m_clock;
    BackendPtr m_progressive;
    LivePlayerFactory m_liveFactory;
    PlaylistFetch m_fetchPlaylist;
    std::set<PlaybackFormat> m_formats;
    QStringList m_fileFolders;
    std::chrono::milliseconds m_pollInterval;
    AudioLog m_log{QStringLiteral("RoutingAudioPlayer")};

    BackendPtr m_livePlayer;
    // The running creation of the live backend, shared by loads that race for it.
    std::optional<Completer<Result<PlayerBackendHandle>>> m_liveCreation;
    BehaviorSubject<BackendPtr> m_active;
    BehaviorSubject<AudioSourcePtr> m_audioSource{AudioSourcePtr()};
    std::optional<LiveSource> m_liveSource;
    // The backend and whether it plays a live Opus stream: what the duration follows.
    BehaviorSubject<std::pair<BackendPtr, bool>> m_durationSource;
    BehaviorSubject<double> m_userSpeed{1.0};
    std::optional<LiveStreamKind> m_liveKind;
    LiveSpeedController m_controller;
    BehaviorSubject<LivePlaybackState> m_liveState{LivePlaybackState{}};
    AsyncMutex m_speedChain;

    // Live samples: the latest edge and position of the active backend.
    std::vector<Subscription> m_sampleWatches;
    std::optional<Duration> m_sampleEdge;
    std::optional<Duration> m_samplePosition;

    // End of a live source.
    Subscription m_endWatch;
    std::shared_ptr<PlaylistWatch> m_playlistWatch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel::audio
