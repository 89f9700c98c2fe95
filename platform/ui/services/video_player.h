#pragma once

#include <QUrl>
#include <QWidget>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::ui {

// A video with its surface, behind an interface: no multimedia backend is dependable on an
// offscreen test machine, so tests use a fake.
class VideoPlayer
{
public:
    virtual ~VideoPlayer() = default;
    // The surface, a child of the parent the factory was given.
    virtual QWidget* widget() const = 0;
    // Loads the media; false when it cannot be played.
    virtual QCoro::Task<bool> initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(std::chrono::milliseconds position) = 0;
    virtual bool isPlaying() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    virtual std::chrono::milliseconds duration() const = 0;
    // Width over height; 0 before the media is loaded.
    virtual double aspectRatio() const = 0;
};

class VideoPlayerFactory
{
public:
    virtual ~VideoPlayerFactory() = default;
    virtual std::unique_ptr<VideoPlayer> create(QWidget* parent, const QUrl& url) = 0;
};

} // namespace ondrel::ui
