#pragma once

#include "audio_service/models/player_state.h"
#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the system media controls show of a message.
struct PlayerMediaItem
{
    // The audio's playable address (empty when none).
    QString id = {};
    QString title = {};
    std::optional<QString> album = {};
    audio::Duration duration = {};
    std::optional<QUrl> artUri = {};
    bool playable = true;

    bool operator==(const PlayerMediaItem&) const = default;
};

// The buttons of the media controls.
enum class MediaControl { skipToPrevious, rewind, pause, play, skipToNext };
enum class MediaSystemAction { seek, seekForward };
enum class MediaProcessingState { idle, loading, buffering, ready, completed };

// The playback state the media controls show.
struct MediaPlaybackState
{
    MediaProcessingState processingState = MediaProcessingState::idle;
    bool playing = false;
    QList<MediaControl> controls = {};
    QList<MediaSystemAction> systemActions = {};
    audio::Duration position = {};
    audio::Duration bufferedPosition = {};
    double speed = 1.0;
    // Repeat and shuffle are always off, captions never on, the queue index always 0.
    bool repeat = false;
    bool shuffle = false;
    bool captioning = false;
    int queueIndex = 0;
    SysTime updateTime = {};

    bool operator==(const MediaPlaybackState&) const = default;
};

// The player's handler of the operating system's media controls: it holds the playback state,
// the now-playing item and the queue the controls show, and runs the stop action when their stop
// button is pressed (the other buttons do nothing). On this platform nothing reaches the system:
// the values are kept for whoever reads them, and `stop` is the only way in.
class BackgroundPlaybackHandler
{
public:
    explicit BackgroundPlaybackHandler(std::function<QCoro::Task<void>()> stopAction)
        : m_stop(std::move(stopAction))
    {}

    // The media controls' stop button.
    QCoro::Task<void> stop();
    void setMedia(PlayerMediaItem item) { m_mediaItem.add(std::move(item)); }
    // No controls, not playing, idle at zero.
    void clearMedia();
    void setPlaybackState(MediaPlaybackState state) { m_playbackState.add(std::move(state)); }
    void updateQueue(QList<PlayerMediaItem> queue) { m_queue.add(std::move(queue)); }

    MediaPlaybackState playbackState() const { return m_playbackState.value(); }
    Stream<MediaPlaybackState> playbackStateStream() const { return m_playbackState.stream(); }
    std::optional<PlayerMediaItem> mediaItem() const { return m_mediaItem.value(); }
    Stream<std::optional<PlayerMediaItem>> mediaItemStream() const { return m_mediaItem.stream(); }
    QList<PlayerMediaItem> queue() const { return m_queue.value(); }

private:
    std::function<QCoro::Task<void>()> m_stop;
    BehaviorSubject<MediaPlaybackState> m_playbackState{MediaPlaybackState{}};
    BehaviorSubject<std::optional<PlayerMediaItem>> m_mediaItem{std::nullopt};
    BehaviorSubject<QList<PlayerMediaItem>> m_queue{QList<PlayerMediaItem>()};
};

} // namespace ondrel
