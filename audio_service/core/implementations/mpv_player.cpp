#include "audio_service/core/implementations/mpv_player.h"

#include "audio_service/models/audio_failure.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <clocale>
#include <cmath>
#include <mpv/client.h>
#include <utility>

namespace ondrel::audio {

namespace {

enum MpvProperty : std::uint64_t {
    mpvPause = 1,
    mpvPausedForCache,
    mpvDuration,
    mpvTimePos,
    mpvCacheTime,
    mpvSampleRate,
};

// Reply tags of the text observations: this one and up, one per observation.
constexpr std::uint64_t kFirstTextObservation = 100;

// The reply tag of a loadfile command, so its failure fails the open.
constexpr std::uint64_t kMpvLoadReply = 1;

Duration mpvSecondsToDuration(double seconds)
{
    return Duration(std::llround(seconds * 1e6));
}

// The engine's errors, refused options included, as one failure text.
QString mpvErrorText(int code)
{
    return QString::fromUtf8(mpv_error_string(code));
}

} // namespace

namespace {

// Receives mpv's wake-ups on the loop. Queued calls to it are dropped once it is gone.
class MpvRelay final : public QObject
{
public:
    explicit MpvRelay(std::function<void()> drain) : m_drain(std::move(drain)) {}
    void drain() { m_drain(); }

private:
    std::function<void()> m_drain;
};

void wakeMpvRelay(void* data)
{
    // Called on one of mpv's threads: only post, the loop does the work.
    auto* relay = static_cast<MpvRelay*>(data);
    QMetaObject::invokeMethod(
        relay, [relay] { relay->drain(); }, Qt::QueuedConnection);
}

} // namespace

MpvPlayer::MpvPlayer(Options options) : m_options(std::move(options)), m_log(m_options.logTag) {}

Result<std::unique_ptr<MpvPlayer>> MpvPlayer::create(Options options)
{
    // The engine refuses to start under a locale whose numbers do not read as in C.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<MpvPlayer> player(new MpvPlayer(std::move(options)));
    player->m_mpv = mpv_create();
    if (!player->m_mpv) {
        return failure(playerFailure(QStringLiteral("The media engine could not be created")));
    }
    const QByteArray whitelist = QByteArray("protocol_whitelist=[") + kProtocolWhitelist + ']';
    QList<std::pair<QByteArray, QByteArray>> settings = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"terminal", "no"},
        {"video", "no"},
        {"audio-display", "no"},
        {"idle", "yes"},
        // A file is unloaded at its end: the end arrives as an event of its own, never folded
        // into a property change that a quick replay could hide.
        {"keep-open", "no"},
        {"stream-lavf-o", whitelist},
        {"demuxer-lavf-o", whitelist},
    };
    if (!player->m_options.audioOutput.isEmpty()) {
        settings.append({"ao", player->m_options.audioOutput.toUtf8()});
    }
    for (const auto& [name, value] : settings) {
        if (const int error =
                mpv_set_option_string(player->m_mpv, name.constData(), value.constData());
            error < 0) {
            return failure(playerFailure(
                QStringLiteral("The media engine refused %1=%2: %3")
                    .arg(QString::fromUtf8(name), QString::fromUtf8(value), mpvErrorText(error))));
        }
    }
    if (const int error = mpv_initialize(player->m_mpv); error < 0) {
        return failure(playerFailure(QStringLiteral("The media engine did not start: ") +
                                     mpvErrorText(error)));
    }
    mpv_request_log_messages(player->m_mpv, "warn");
    mpv_observe_property(player->m_mpv, mpvPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(player->m_mpv, mpvPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(player->m_mpv, mpvDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(player->m_mpv, mpvTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(player->m_mpv, mpvCacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    mpv_observe_property(player->m_mpv, mpvSampleRate, "audio-params/samplerate", MPV_FORMAT_INT64);
    player->setFlag("pause", true);

    MpvPlayer* raw = player.get();
    player->m_relay = std::make_unique<MpvRelay>([raw] { raw->drainEvents(); });
    mpv_set_wakeup_callback(player->m_mpv, &wakeMpvRelay, player->m_relay.get());
    return player;
}

MpvPlayer::~MpvPlayer()
{
    if (m_mpv) {
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        // Joins the engine's threads: no wake-up can come after this, and the relay (with any
        // wake-up still queued on it) goes next.
        mpv_terminate_destroy(m_mpv);
    }
    m_relay.reset();
    failOpen(QStringLiteral("The player was closed"));
}

bool MpvPlayer::isAllowedAddress(const QUrl& url, const std::optional<QStringList>& fileFolders)
{
    if (!isAllowedAddress(url)) {
        return false;
    }
    if (!url.isLocalFile() || !fileFolders) {
        return true;
    }
    // Links and ".." are resolved first, so nothing outside the folders is reached through them.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (file.isEmpty()) {
        return false;
    }
    for (const QString& folder : *fileFolders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && file.startsWith(root + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

OndrelError MpvPlayer::refusedAddress(const QUrl& url)
{
    return playerFailure(
        QStringLiteral("Unsupported audio address: ") +
        (url.isLocalFile() ? QStringLiteral("a file outside the app's folders") : url.scheme()));
}

bool MpvPlayer::isAllowedAddress(const QUrl& url)
{
    if (!url.isValid()) {
        return false;
    }
    if (url.isLocalFile()) {
        return !url.toLocalFile().isEmpty();
    }
    const QString scheme = url.scheme().toLower();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

void MpvPlayer::setFlag(const char* name, bool value)
{
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::command(std::initializer_list<const char*> args, std::uint64_t replyTag)
{
    std::vector<const char*> list(args);
    list.push_back(nullptr);
    mpv_command_async(m_mpv, replyTag, list.data());
}

VoidResult MpvPlayer::beginOpen(const QUrl& url, Duration start)
{
    if (!mayOpen(url)) {
        return refusedAddress(url);
    }
    failOpen(QStringLiteral("Replaced by a newer source"));
    resetReports();
    setFlag("pause", true);
    m_paused = true;
    load(url.isLocalFile() ? url.toLocalFile().toUtf8() : url.toEncoded(QUrl::FullyEncoded), start);
    return std::nullopt;
}

QCoro::Task<Result<std::optional<Duration>>> MpvPlayer::open(QUrl url, Duration start)
{
    if (VoidResult refused = beginOpen(url, start)) {
        co_return failure(*refused);
    }
    Completer<Result<std::optional<Duration>>> pending;
    m_pendingOpen = pending;
    co_return co_await pending.future();
}

void MpvPlayer::resetReports()
{
    m_duration.add(std::nullopt);
    m_position.add(Duration::zero());
    m_buffered.add(Duration::zero());
    m_sampleRate.add(std::nullopt);
    m_seekAfterLoad.reset();
    m_startAt = Duration::zero();
}

void MpvPlayer::load(QByteArray target, Duration start)
{
    m_target = std::move(target);
    m_phase = Phase::loading;
    m_buffering = false;
    m_currentEntry = -1;
    publishState();
    if (start > Duration::zero()) {
        const QByteArray options =
            "start=" + QByteArray::number(double(start.count()) / 1e6, 'f', 6);
        command({"loadfile", m_target.constData(), "replace", options.constData()}, kMpvLoadReply);
    } else {
        command({"loadfile", m_target.constData(), "replace"}, kMpvLoadReply);
    }
}

// The playing flag says what is wanted: it changes with the request, and the engine's own report
// follows.
void MpvPlayer::play()
{
    setFlag("pause", false);
    m_paused = false;
    if (m_phase == Phase::ended && !m_target.isEmpty()) {
        const Duration start = std::exchange(m_startAt, Duration::zero());
        m_position.add(start);
        load(m_target, start);
    } else {
        publishState();
    }
}

void MpvPlayer::pause()
{
    setFlag("pause", true);
    m_paused = true;
    publishState();
}

void MpvPlayer::stop()
{
    setFlag("pause", true);
    m_paused = true;
    command({"stop"});
    failOpen(QStringLiteral("Stopped"));
    m_phase = Phase::idle;
    m_buffered.add(Duration::zero());
    m_seekAfterLoad.reset();
    m_startAt = Duration::zero();
    publishState();
}

void MpvPlayer::seek(Duration position)
{
    switch (m_phase) {
    case Phase::loaded: {
        const QByteArray seconds = QByteArray::number(double(position.count()) / 1e6, 'f', 6);
        command({"seek", seconds.constData(), "absolute"});
        return;
    }
    case Phase::loading:
        m_seekAfterLoad = position;
        return;
    case Phase::idle:
    case Phase::ended:
        m_startAt = position;
        m_position.add(position);
        return;
    }
}

void MpvPlayer::setRate(double rate)
{
    m_rate = rate;
    mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &rate);
}

VoidResult MpvPlayer::setProperty(const char* name, const QString& value)
{
    const QByteArray text = value.toUtf8();
    if (const int error = mpv_set_property_string(m_mpv, name, text.constData()); error < 0) {
        return playerFailure(QStringLiteral("The media engine refused %1=%2: %3")
                                 .arg(QString::fromUtf8(name), value, mpvErrorText(error)));
    }
    return std::nullopt;
}

Stream<QString> MpvPlayer::observeText(const char* name)
{
    const std::uint64_t tag = kFirstTextObservation + m_textObservations.size();
    m_textObservations.push_back(std::make_unique<Subject<QString>>());
    mpv_observe_property(m_mpv, tag, name, MPV_FORMAT_STRING);
    return m_textObservations.back()->stream();
}

QString MpvPlayer::property(const char* name) const
{
    char* text = mpv_get_property_string(m_mpv, name);
    if (!text) {
        return {};
    }
    QString value = QString::fromUtf8(text);
    mpv_free(text);
    return value;
}

void MpvPlayer::settleOpen(Result<std::optional<Duration>> result)
{
    if (auto pending = std::exchange(m_pendingOpen, std::nullopt)) {
        pending->complete(std::move(result));
    }
}

void MpvPlayer::failOpen(const QString& message)
{
    settleOpen(failure(playerFailure(message)));
}

void MpvPlayer::fail(const QString& message)
{
    m_phase = Phase::idle;
    // Nothing plays after a failure until asked again.
    setFlag("pause", true);
    m_paused = true;
    m_errors.add(message);
    failOpen(message);
}

void MpvPlayer::publishState()
{
    ProcessingState processing = ProcessingState::idle;
    switch (m_phase) {
    case Phase::idle:
        processing = ProcessingState::idle;
        break;
    case Phase::loading:
        processing = ProcessingState::loading;
        break;
    case Phase::loaded:
        processing = m_buffering ? ProcessingState::buffering : ProcessingState::ready;
        break;
    case Phase::ended:
        processing = ProcessingState::completed;
        break;
    }
    // Nothing plays at the end, whatever the pause flag says.
    const PlayerState next{.playing = !m_paused && processing != ProcessingState::completed,
                           .processingState = processing};
    if (m_bufferingFlag.value() != (processing == ProcessingState::buffering)) {
        m_bufferingFlag.add(processing == ProcessingState::buffering);
    }
    if (m_completed.value() != (processing == ProcessingState::completed)) {
        m_completed.add(processing == ProcessingState::completed);
    }
    if (!(next == m_state.value())) {
        m_state.add(next);
    }
}

void MpvPlayer::drainEvents()
{
    while (m_mpv) {
        mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE) {
            return;
        }
        handle(*event);
    }
}

void MpvPlayer::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* line = static_cast<const mpv_event_log_message*>(event.data);
        const QString text =
            QStringLiteral("[mpv/%1] %2")
                .arg(QString::fromUtf8(line->prefix), QString::fromUtf8(line->text).trimmed());
        if (line->log_level <= MPV_LOG_LEVEL_ERROR) {
            m_log.e(text);
        } else {
            m_log.w(text);
        }
        return;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        const bool hasFlag = property->format == MPV_FORMAT_FLAG && property->data;
        const bool flag = hasFlag && *static_cast<const int*>(property->data) != 0;
        const bool hasNumber = property->format == MPV_FORMAT_DOUBLE && property->data;
        const double number = hasNumber ? *static_cast<const double*>(property->data) : 0;
        switch (event.reply_userdata) {
        case mpvPause:
            // Only requests change the playing flag: the engine's reports of them arrive later
            // and may be of an older request (an open pauses, a play right after unpauses).
            return;
        case mpvPausedForCache:
            m_buffering = flag;
            break;
        case mpvDuration:
            m_duration.add(hasNumber ? std::optional<Duration>(mpvSecondsToDuration(number))
                                     : std::nullopt);
            return;
        case mpvTimePos:
            if (hasNumber) {
                m_position.add(mpvSecondsToDuration(number));
            }
            return;
        case mpvCacheTime:
            if (hasNumber && m_phase == Phase::loaded) {
                m_buffered.add(mpvSecondsToDuration(number));
            }
            return;
        case mpvSampleRate:
            if (property->format == MPV_FORMAT_INT64 && property->data) {
                m_sampleRate.add(int(*static_cast<const std::int64_t*>(property->data)));
            }
            return;
        default:
            if (event.reply_userdata >= kFirstTextObservation &&
                event.reply_userdata - kFirstTextObservation < m_textObservations.size() &&
                property->format == MPV_FORMAT_STRING && property->data) {
                m_textObservations[event.reply_userdata - kFirstTextObservation]->add(
                    QString::fromUtf8(*static_cast<char* const*>(property->data)));
            }
            return;
        }
        publishState();
        return;
    }
    case MPV_EVENT_START_FILE:
        m_currentEntry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        return;
    case MPV_EVENT_FILE_LOADED:
        if (m_phase != Phase::loading) {
            return;
        }
        m_phase = Phase::loaded;
        publishState();
        if (m_seekAfterLoad) {
            seek(*std::exchange(m_seekAfterLoad, std::nullopt));
        }
        if (m_pendingOpen) {
            double seconds = 0;
            const bool known =
                mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0;
            settleOpen(known ? std::optional<Duration>(mpvSecondsToDuration(seconds))
                             : std::nullopt);
        }
        return;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (end->playlist_entry_id != m_currentEntry) {
            return; // the end of a file an open has replaced
        }
        if (end->reason == MPV_END_FILE_REASON_EOF && m_phase == Phase::loaded) {
            m_phase = Phase::ended;
        } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
            const QString message =
                QStringLiteral("The audio could not be played: ") + mpvErrorText(end->error);
            m_log.w(message);
            fail(message);
        } else {
            m_phase = Phase::idle;
            failOpen(QStringLiteral("Stopped"));
        }
        publishState();
        return;
    }
    case MPV_EVENT_COMMAND_REPLY:
        if (event.error < 0) {
            m_log.w(QStringLiteral("[mpv] a command failed: ") + mpvErrorText(event.error));
            if (event.reply_userdata == kMpvLoadReply && m_phase == Phase::loading) {
                fail(QStringLiteral("The audio could not be opened: ") + mpvErrorText(event.error));
                publishState();
            }
        }
        return;
    default:
        return;
    }
}

} // namespace ondrel::audio
