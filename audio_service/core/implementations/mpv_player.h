#pragma once

#include "audio_service/audio_log.h"
#include "audio_service/models/player_state.h"
#include "domain/core/result.h"
#include "platform/async/completer.h"
#include "platform/async/stream.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

struct mpv_handle;
struct mpv_event;
class QObject;

namespace ondrel::audio {

// One libmpv player for audio, driven from the Qt event loop: mpv's events are drained on the
// loop whenever mpv signals some, and every command is asynchronous, so the loop never waits for
// the engine.
//
// The engine is locked down: it reads no configuration files, loads no scripts, never runs its
// downloader hook (which would start an outside program), opens only http, https and local files
// (addresses are checked here, and the demuxers get the same protocol whitelist), and its own log
// lines pass the secret masking like every other line.
class MpvPlayer
{
public:
    static constexpr char kProtocolWhitelist[] = "file,http,https,tcp,tls,crypto";

    struct Options
    {
        // "null" on headless machines and in tests; empty for the system's default output.
        QString audioOutput = {};
        // The tag the engine's own log lines are written under.
        QString logTag = QStringLiteral("MpvPlayer");
        // When set, local files are opened only below one of these folders (the app's cache);
        // unset, any local file.
        std::optional<QStringList> fileFolders = std::nullopt;
    };

    static Result<std::unique_ptr<MpvPlayer>> create(Options options);
    ~MpvPlayer();
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    // Whether the engine may open `url`: http, https or a local file.
    static bool isAllowedAddress(const QUrl& url);
    // The same, with local files only below `fileFolders` when given.
    static bool isAllowedAddress(const QUrl& url, const std::optional<QStringList>& fileFolders);
    // Whether this engine may open `url`, under its own file folders.
    bool mayOpen(const QUrl& url) const { return isAllowedAddress(url, m_options.fileFolders); }
    // The failure of an address the engine may not open.
    static OndrelError refusedAddress(const QUrl& url);

    // Opens `url` paused at `start`, replacing what was open. Answers the duration when the engine
    // knows it once the file is loaded, or fails with the engine's error (a PlayerException). A
    // newer open fails the older one.
    QCoro::Task<Result<std::optional<Duration>>> open(QUrl url, Duration start = Duration::zero());
    // Starts opening `url` paused at `start` without waiting for it: the streams tell how it goes
    // (errors, audio parameters, cached data). Fails only for an address that is refused.
    VoidResult beginOpen(const QUrl& url, Duration start = Duration::zero());
    // Plays; after the end, loads the same address again and plays it from the start (or from a
    // position sought meanwhile).
    void play();
    void pause();
    // Unloads what is open.
    void stop();
    // While nothing is open, the position the next load starts at.
    void seek(Duration position);
    void setRate(double rate);
    double rate() const { return m_rate; }
    // Sets an engine property at run time ("cache-pause-wait" = "0.3").
    VoidResult setProperty(const char* name, const QString& value);
    // The text form of an engine property at each change (JSON for structured ones).
    Stream<QString> observeText(const char* name);

    PlayerState state() const { return m_state.value(); }
    Stream<PlayerState> stateStream() const { return m_state.stream(); }
    bool playing() const { return m_state.value().playing; }
    std::optional<Duration> duration() const { return m_duration.value(); }
    Stream<std::optional<Duration>> durationStream() const { return m_duration.stream(); }
    Duration position() const { return m_position.value(); }
    Stream<Duration> positionStream() const { return m_position.stream(); }
    // The end of the demuxer's cache: the position up to which data has arrived.
    Duration bufferedPosition() const { return m_buffered.value(); }
    Stream<Duration> bufferedPositionStream() const { return m_buffered.stream(); }
    // Playback waits for data.
    Stream<bool> bufferingStream() const { return m_bufferingFlag.stream(); }
    // What was open played to its end.
    Stream<bool> completedStream() const { return m_completed.stream(); }
    // The sample rate of the decoded audio once known; none while nothing is open.
    Stream<std::optional<int>> sampleRateStream() const { return m_sampleRate.stream(); }
    // The engine's failures to open or play, as texts (open, end of a file by an error).
    Stream<QString> errorStream() const { return m_errors.stream(); }

    // An engine property as text, empty when unset (diagnostics).
    QString property(const char* name) const;

private:
    explicit MpvPlayer(Options options);
    void drainEvents();
    void handle(const mpv_event& event);
    void load(QByteArray target, Duration start);
    void resetReports();
    void publishState();
    // Completes the pending open, if any, with `result`.
    void settleOpen(Result<std::optional<Duration>> result);
    void failOpen(const QString& message);
    // What was open or opening failed: reported on errorStream, the pending open fails with it,
    // and the engine stays paused.
    void fail(const QString& message);
    void setFlag(const char* name, bool value);
    void command(std::initializer_list<const char*> args, std::uint64_t replyTag = 0);

    Options m_options;
    AudioLog m_log;
    mpv_handle* m_mpv = nullptr;
    std::unique_ptr<QObject> m_relay;

    BehaviorSubject<PlayerState> m_state{PlayerState{}};
    BehaviorSubject<std::optional<Duration>> m_duration{std::nullopt};
    BehaviorSubject<Duration> m_position{Duration::zero()};
    BehaviorSubject<Duration> m_buffered{Duration::zero()};
    BehaviorSubject<bool> m_bufferingFlag{false};
    BehaviorSubject<bool> m_completed{false};
    BehaviorSubject<std::optional<int>> m_sampleRate{std::nullopt};
    Subject<QString> m_errors;
    std::vector<std::unique_ptr<Subject<QString>>> m_textObservations;

    enum class Phase { idle, loading, loaded, ended };

    bool m_paused = true;
    Phase m_phase = Phase::idle;
    bool m_buffering = false;
    double m_rate = 1.0;
    // What the last open loaded, to play it again after its end.
    QByteArray m_target;
    // Where the next load of m_target starts (a seek made while nothing was open).
    Duration m_startAt = Duration::zero();
    // A seek asked while a file was loading, made once it has loaded.
    std::optional<Duration> m_seekAfterLoad;
    // The playlist entry of the last open; -1 until the engine has started it, so the end of the
    // file it replaces is not taken for its own.
    std::int64_t m_currentEntry = -1;
    std::optional<Completer<Result<std::optional<Duration>>>> m_pendingOpen;
};

} // namespace ondrel::audio
