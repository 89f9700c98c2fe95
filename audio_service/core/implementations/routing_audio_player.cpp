#include "audio_service/core/implementations/routing_audio_player.h"

#include "audio_service/core/implementations/just_audio_player.h"
#include "audio_service/models/audio_failure.h"
#include "platform/async/clock.h"
#include "platform/async/detached.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <algorithm>

namespace ondrel::audio {

namespace {

constexpr char kEndList[] = "#EXT-X-ENDLIST";
constexpr char kStreamInfo[] = "#EXT-X-STREAM-INF";
const QString kTokenQueryItem = QStringLiteral("hvtoken");
// A master playlist leads to its variant at once; a chain of more than this many is not
// followed further (a playlist naming itself would otherwise be fetched without a pause).
constexpr int kMaxVariantHops = 8;
constexpr int kPlaylistTransferTimeoutMs = 15000;

Duration liveDurationOf(const PlayerBackend& backend)
{
    return std::max({backend.duration(), backend.bufferedPosition(), backend.position()});
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

struct ReplyDeleter
{
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

} // namespace

struct RoutingAudioPlayer::PlaylistWatch
{
    BackendPtr backend;
    QUrl uri;
    Subscription playing;
    bool endSeen = false;
    // Bumped at each pause, resume and when the watch is dropped: a poll of an older round stops.
    std::uint64_t generation = 0;
    bool dropped = false;
};

Result<std::shared_ptr<RoutingAudioPlayer>> RoutingAudioPlayer::create(Options options,
                                                                       Clock& clock)
{
    MpvPlayer::Options engine{.audioOutput = options.audioOutput,
                              .fileFolders = options.fileFolders};
    Result<std::shared_ptr<JustAudioPlayer>> progressive = JustAudioPlayer::create(engine);
    if (!progressive) {
        return failure(progressive.error());
    }
    const LiveStreamBackend backend = currentLiveStreamBackend();
    auto network = std::make_shared<QNetworkAccessManager>();
    return std::make_shared<RoutingAudioPlayer>(
        Deps{.progressivePlayer = *progressive,
             .liveFactory = liveFactoryFor(backend, engine, clock),
             .fetchPlaylist = [network](QUrl uri) { return httpFetchPlaylist(network, uri); },
             .supportedFormats = playbackFormatsFor(backend),
             .fileFolders = options.fileFolders},
        clock);
}

RoutingAudioPlayer::RoutingAudioPlayer(Deps deps, Clock& clock)
    : m_clock(clock), m_progressive(std::move(deps.progressivePlayer)),
      m_liveFactory(std::move(deps.liveFactory)), m_fetchPlaylist(std::move(deps.fetchPlaylist)),
      m_formats(std::move(deps.supportedFormats)), m_fileFolders(std::move(deps.fileFolders)),
      m_pollInterval(deps.playlistPollInterval), m_active(m_progressive),
      m_durationSource(std::make_pair(m_progressive, false)), m_controller(clock)
{
    m_liveState.add(m_controller.state());
}

RoutingAudioPlayer::~RoutingAudioPlayer()
{
    *m_alive = false;
    setLiveSource(std::nullopt);
}

// --- Playlists ---

QCoro::Task<Result<QString>>
RoutingAudioPlayer::httpFetchPlaylist(std::shared_ptr<QNetworkAccessManager> network, QUrl uri)
{
    QNetworkRequest request(uri);
    request.setTransferTimeout(kPlaylistTransferTimeoutMs);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(request));
    Completer<void> finished;
    QObject::connect(reply.get(), &QNetworkReply::finished, reply.get(),
                     [finished]() mutable { finished.complete(); });
    co_await finished.future();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        co_return failure(playlistFetchFailure(reply->errorString(), std::nullopt, uri));
    }
    if (status.toInt() != 200) {
        co_return failure(playlistFetchFailure(
            QStringLiteral("playlist answered %1").arg(status.toInt()), status.toInt(), uri));
    }
    co_return QString::fromUtf8(reply->readAll());
}

std::optional<QString> RoutingAudioPlayer::firstVariant(const QString& playlist)
{
    const QStringList lines = playlist.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString next = lines[i + 1].trimmed();
        if (lines[i].trimmed().startsWith(QLatin1String(kStreamInfo)) && !next.isEmpty()) {
            return next;
        }
    }
    return std::nullopt;
}

QUrl RoutingAudioPlayer::variantAddress(const QUrl& playlist, const QString& variant)
{
    QUrl resolved = playlist.resolved(QUrl(variant));
    const QUrlQuery playlistQuery(playlist);
    QUrlQuery query(resolved);
    // The media server checks the token on every file: a relative variant loses the playlist's
    // query, so the token goes along, but only to the playlist's own origin.
    if (playlistQuery.hasQueryItem(kTokenQueryItem) && !query.hasQueryItem(kTokenQueryItem) &&
        sameOrigin(playlist, resolved)) {
        query.addQueryItem(kTokenQueryItem,
                           playlistQuery.queryItemValue(kTokenQueryItem, QUrl::FullyEncoded));
        resolved.setQuery(query);
    }
    return resolved;
}

// --- Loading ---

QCoro::Task<Result<PlayerBackendHandle>> RoutingAudioPlayer::livePlayerOrCreate()
{
    if (m_livePlayer) {
        co_return PlayerBackendHandle{m_livePlayer};
    }
    // Two first live loads at once share one creation: a second engine would play unseen.
    if (m_liveCreation) {
        Completer<Result<PlayerBackendHandle>> running = *m_liveCreation;
        co_return co_await running.future();
    }
    Completer<Result<PlayerBackendHandle>> creation;
    m_liveCreation = creation;
    Result<PlayerBackendHandle> made = co_await m_liveFactory();
    if (made) {
        if (m_userSpeed.value() != 1.0) {
            if (VoidResult failed = co_await made->player->setSpeed(m_userSpeed.value())) {
                m_log.w(QStringLiteral("[SetAudioSource] Could not set the speed of the live "
                                       "backend"),
                        *failed);
            }
        }
        m_livePlayer = made->player;
    }
    m_liveCreation.reset();
    creation.complete(made);
    co_return made;
}

QCoro::Task<Result<std::optional<Duration>>>
RoutingAudioPlayer::setAudioSource(AudioSourcePtr source, std::optional<Duration> initialPosition,
                                   bool, bool)
{
    if (!source) {
        co_return failure(playerFailure(QStringLiteral("Invalid audio source")));
    }
    // Refused before anything changes: an address of another kind never reaches an engine.
    if (!MpvPlayer::isAllowedAddress(source->uri(), m_fileFolders)) {
        co_return failure(MpvPlayer::refusedAddress(source->uri()));
    }
    if (source->kind() != AudioSource::Kind::opus) {
        const std::optional<LiveStreamKind> kind = source->kind() == AudioSource::Kind::hls
                                                       ? std::optional(LiveStreamKind::hls)
                                                       : std::nullopt;
        co_return co_await setOn(m_progressive, source, initialPosition, kind, source);
    }
    if (!m_formats.contains(PlaybackFormat::opus)) {
        co_return failure(
            playerFailure(QStringLiteral("Opus streams are not supported on this platform")));
    }
    Result<PlayerBackendHandle> live = co_await livePlayerOrCreate();
    if (!live) {
        co_return failure(live.error());
    }
    co_return co_await setOn(live->player, progressiveAudioSource(source->uri()), initialPosition,
                             LiveStreamKind::opus, source);
}

QCoro::Task<Result<std::optional<Duration>>>
RoutingAudioPlayer::setOn(BackendPtr target, AudioSourcePtr forBackend,
                          std::optional<Duration> initialPosition,
                          std::optional<LiveStreamKind> kind, AudioSourcePtr callersSource)
{
    bool wasPlaying = false;
    if (target != m_active.value()) {
        m_log.d(QStringLiteral("[SetAudioSource] Switching backend to ") + target->backendName());
        const BackendPtr old = m_active.value();
        wasPlaying = old->state().playing;
        if (VoidResult failed = co_await old->stop()) {
            m_log.w(QStringLiteral("[SetAudioSource] Could not stop ") + old->backendName(),
                    *failed);
        }
        m_active.add(target);
    }
    // The duration and the live samples follow the active backend and the new source's kind.
    setLiveSource(std::nullopt);
    m_liveKind = kind;
    m_durationSource.add(std::make_pair(m_active.value(), playsLiveOpus()));
    m_controller.start(kind);
    rewireSamples();

    if (VoidResult failed = co_await applySpeeds()) {
        co_return failure(*failed);
    }
    Result<std::optional<Duration>> loaded =
        co_await target->setAudioSource(forBackend, initialPosition, true, true);
    if (!loaded) {
        m_audioSource.add(nullptr);
        co_return loaded;
    }
    m_audioSource.add(callersSource);
    if (kind) {
        setLiveSource(LiveSource{.backend = target, .source = callersSource});
    }
    if (wasPlaying) {
        runDetached(resumeAfterSwitch(target), QStringLiteral("resume after a backend switch"));
    }
    co_return loaded;
}

QCoro::Task<void> RoutingAudioPlayer::resumeAfterSwitch(BackendPtr target)
{
    std::weak_ptr<bool> alive = m_alive;
    VoidResult failed = co_await target->play();
    if (failed && !alive.expired()) {
        m_log.w(QStringLiteral("[SetAudioSource] Could not resume on ") + target->backendName(),
                *failed);
    }
}

// --- Controls ---

QCoro::Task<VoidResult> RoutingAudioPlayer::play()
{
    co_return co_await activePlayer()->play();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::pause()
{
    co_return co_await activePlayer()->pause();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::stop()
{
    co_return co_await activePlayer()->stop();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::seek(Duration position)
{
    co_return co_await activePlayer()->seek(position);
}

QCoro::Task<VoidResult> RoutingAudioPlayer::seekBeforePlayback(Duration position)
{
    co_return co_await activePlayer()->seekBeforePlayback(position);
}

// --- Speeds ---

void RoutingAudioPlayer::publishLiveState()
{
    if (!(m_liveState.value() == m_controller.state())) {
        m_liveState.add(m_controller.state());
    }
}

void RoutingAudioPlayer::setUserSpeed(double speed)
{
    m_userSpeed.add(speed);
    m_controller.setRequestedSpeed(speed);
    publishLiveState();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::applySpeeds()
{
    publishLiveState();
    co_return co_await applySpeedsInOrder();
}

// One application: the active backend plays at the live speed, the other keeps the user's speed
// for when it becomes active. Applications run one after another, in the order asked.
QCoro::Task<VoidResult> RoutingAudioPlayer::applySpeedsInOrder()
{
    AsyncMutex::Lock lock = co_await m_speedChain.lock();
    std::vector<BackendPtr> backends{m_progressive};
    if (m_livePlayer) {
        backends.push_back(m_livePlayer);
    }
    for (const BackendPtr& backend : backends) {
        const double target =
            backend == m_active.value() ? m_controller.state().effectiveSpeed : m_userSpeed.value();
        if (backend->speed() != target) {
            if (VoidResult failed = co_await backend->setSpeed(target)) {
                co_return failed;
            }
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> RoutingAudioPlayer::applySpeedsLogged()
{
    std::weak_ptr<bool> alive = m_alive;
    VoidResult failed = co_await applySpeeds();
    if (failed && !alive.expired()) {
        m_log.w(QStringLiteral("[LivePlayback] Could not change speed"), *failed);
    }
}

QCoro::Task<VoidResult> RoutingAudioPlayer::setSpeed(double speed)
{
    setUserSpeed(speed);
    co_return co_await applySpeeds();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::playFromLoadedState(Duration position, double speed)
{
    setUserSpeed(speed);
    co_return co_await activePlayer()->playFromLoadedState(position,
                                                           m_controller.state().effectiveSpeed);
}

QCoro::Task<VoidResult> RoutingAudioPlayer::prepareLoadedSourceSpeed(double speed)
{
    setUserSpeed(speed);
    AsyncMutex::Lock lock = co_await m_speedChain.lock();
    const BackendPtr active = activePlayer();
    const double effective = m_controller.state().effectiveSpeed;
    if (active == m_progressive) {
        co_return co_await active->prepareLoadedSourceSpeed(effective);
    }
    co_return co_await active->setSpeed(effective);
}

QCoro::Task<VoidResult> RoutingAudioPlayer::setFollowLive(bool followLive)
{
    if (followLive == m_controller.followLive()) {
        co_return std::nullopt;
    }
    m_log.d(QStringLiteral("[LivePlayback] followLive=") + flagText(followLive));
    m_controller.setFollowLive(followLive);
    co_return co_await applySpeeds();
}

QCoro::Task<VoidResult> RoutingAudioPlayer::setLivePlaybackConfig(LivePlaybackConfig config)
{
    for (const LiveStreamKind kind : {LiveStreamKind::opus, LiveStreamKind::hls}) {
        if (const std::optional<QString> problem = config.policyFor(kind).problem()) {
            co_return invalidArgument(QStringLiteral("config"), toString(config),
                                      nameOf(kind) + QStringLiteral(": ") + *problem);
        }
    }
    m_log.d(QStringLiteral("[LivePlayback] ") + toString(config));
    m_controller.setConfig(std::move(config));
    co_return co_await applySpeeds();
}

// --- Values ---

Stream<PlayerState> RoutingAudioPlayer::stateStream() const
{
    return m_active.stream().switchMap(
        [](const BackendPtr& backend) { return backend->stateStream(); });
}

Stream<Duration> RoutingAudioPlayer::positionStream() const
{
    return m_active.stream().switchMap(
        [](const BackendPtr& backend) { return backend->positionStream(); });
}

Stream<Duration> RoutingAudioPlayer::bufferedPositionStream() const
{
    return m_active.stream().switchMap(
        [](const BackendPtr& backend) { return backend->bufferedPositionStream(); });
}

Duration RoutingAudioPlayer::duration() const
{
    return playsLiveOpus() ? liveDurationOf(*activePlayer()) : activePlayer()->duration();
}

// A live Opus stream has no known length: it is as long as what has arrived or played.
Stream<Duration> RoutingAudioPlayer::durationStream() const
{
    return m_durationSource.stream().switchMap([](const std::pair<BackendPtr, bool>& source) {
        const BackendPtr backend = source.first;
        if (!source.second) {
            return backend->durationStream();
        }
        return merge(std::vector<Stream<Duration>>{backend->durationStream(),
                                                   backend->bufferedPositionStream(),
                                                   backend->positionStream()})
            .map([backend](Duration) { return liveDurationOf(*backend); })
            .distinct();
    });
}

bool RoutingAudioPlayer::isExpectedPrePlayIdleState() const
{
    return activePlayer()->isExpectedPrePlayIdleState();
}

bool RoutingAudioPlayer::isSpuriousEarlyPlaybackComplete(Duration expectedDuration) const
{
    return activePlayer()->isSpuriousEarlyPlaybackComplete(expectedDuration);
}

// --- Live samples ---

void RoutingAudioPlayer::rewireSamples()
{
    m_sampleWatches.clear();
    m_sampleEdge.reset();
    m_samplePosition.reset();
    if (!m_liveKind) {
        return;
    }
    const BackendPtr backend = activePlayer();
    // The edge: what has arrived of an Opus stream, the growing length of an HLS playlist.
    Stream<Duration> edges = *m_liveKind == LiveStreamKind::opus ? backend->bufferedPositionStream()
                                                                 : backend->durationStream();
    m_sampleWatches.push_back(edges.listen([this](Duration edge) {
        m_sampleEdge = edge;
        onSampleValue();
    }));
    m_sampleWatches.push_back(backend->positionStream().listen([this](Duration position) {
        m_samplePosition = position;
        onSampleValue();
    }));
}

void RoutingAudioPlayer::onSampleValue()
{
    if (m_sampleEdge && m_samplePosition) {
        onLiveSample(*m_sampleEdge, *m_samplePosition);
    }
}

void RoutingAudioPlayer::onLiveSample(Duration edge, Duration position)
{
    const double before = m_controller.state().effectiveSpeed;
    m_controller.onSample(edge, position);
    publishLiveState();
    if (m_controller.state().effectiveSpeed != before) {
        m_log.d(QStringLiteral("[LivePlayback] ") + toString(m_controller.state()));
        runDetached(applySpeedsLogged(), QStringLiteral("live speed"));
    }
}

// --- End of a live source ---

void RoutingAudioPlayer::setLiveSource(std::optional<LiveSource> liveSource)
{
    m_endWatch.cancel();
    if (m_playlistWatch) {
        m_playlistWatch->dropped = true;
        ++m_playlistWatch->generation;
        m_playlistWatch->playing.cancel();
        m_playlistWatch.reset();
    }
    m_liveSource = std::move(liveSource);
    if (!m_liveSource) {
        return;
    }
    if (m_liveSource->source->kind() == AudioSource::Kind::hls) {
        auto watch = std::make_shared<PlaylistWatch>();
        watch->backend = m_liveSource->backend;
        watch->uri = m_liveSource->source->uri();
        m_playlistWatch = watch;
        std::weak_ptr<PlaylistWatch> weak = watch;
        watch->playing = watch->backend->stateStream()
                             .map([](const PlayerState& state) { return state.playing; })
                             .distinct()
                             .listen([this, weak](bool playing) {
                                 if (auto watched = weak.lock(); watched && !watched->dropped) {
                                     onWatchedPlaying(watched, playing);
                                 }
                             });
        return;
    }
    m_endWatch = m_liveSource->backend->liveStreamEndedStream().listen(
        [this](bool ended) { onEndedValue(ended); });
}

// The controller's ended flag is the one record: each new source starts it again at false.
void RoutingAudioPlayer::onEndedValue(bool ended)
{
    if (ended == m_controller.ended()) {
        return;
    }
    m_log.d(QStringLiteral("[LivePlayback] ended=") + flagText(ended));
    m_controller.setEnded(ended);
    runDetached(applySpeedsLogged(), QStringLiteral("live end"));
}

// Polls the playlist only while the backend plays: each resume starts with a fetch, a pause
// stops the polling, and once the end was seen nothing is fetched again.
void RoutingAudioPlayer::onWatchedPlaying(const std::shared_ptr<PlaylistWatch>& watch, bool playing)
{
    ++watch->generation;
    if (watch->endSeen) {
        onEndedValue(true);
        return;
    }
    if (playing) {
        runDetached(watchPlaylistEnd(this, watch, watch->generation),
                    QStringLiteral("playlist watch"));
    }
}

QCoro::Task<void> RoutingAudioPlayer::watchPlaylistEnd(RoutingAudioPlayer* self,
                                                       std::shared_ptr<PlaylistWatch> watch,
                                                       std::uint64_t generation)
{
    Clock& clock = self->m_clock;
    const std::chrono::milliseconds interval = self->m_pollInterval;
    PlaylistFetch fetch = self->m_fetchPlaylist;
    auto current = [&watch, generation] {
        return !watch->dropped && watch->generation == generation;
    };
    QUrl uri = watch->uri;
    int hops = 0;
    while (true) {
        Result<QString> text = co_await fetch(uri);
        if (!current()) {
            co_return; // paused, or another source: the answer is of no use now
        }
        if (text && text->contains(QLatin1String(kEndList))) {
            watch->endSeen = true;
            self->onEndedValue(true);
            co_return;
        }
        if (text) {
            if (const std::optional<QString> variant = firstVariant(*text);
                variant && hops < kMaxVariantHops) {
                ++hops;
                uri = variantAddress(uri, *variant);
                continue;
            }
        } else {
            self->m_log.w(QStringLiteral("[LivePlayback] Could not fetch the playlist"),
                          text.error());
        }
        self->onEndedValue(false);
        co_await clock.delay(interval);
        if (!current()) {
            co_return;
        }
    }
}

} // namespace ondrel::audio
