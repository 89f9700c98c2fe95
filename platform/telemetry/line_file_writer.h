#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <mutex>

namespace ondrel::telemetry {

// Appends lines to one file from a worker thread, so callers on the event loop never wait for the
// disk. Lines keep their order. The file is readable by its owner only (it holds what the user
// did); when it would grow past `maxBytes` it is moved to "<path>.1" (replacing an older one) and
// a fresh file is started, so it never fills the disk.
class LineFileWriter
{
public:
    static constexpr qint64 kDefaultMaxBytes = 4 * 1024 * 1024;

    explicit LineFileWriter(QString path, qint64 maxBytes = kDefaultMaxBytes);
    // Writes what is still queued.
    ~LineFileWriter();
    LineFileWriter(const LineFileWriter&) = delete;
    LineFileWriter& operator=(const LineFileWriter&) = delete;

    // Queues one line; a line feed is added. Line feeds inside `line` are written as spaces so one
    // call stays one line.
    void append(QByteArray line);
    // Blocks until every queued line is on disk (tests, exit).
    void flush();

    const QString& path() const { return m_path; }

private:
    void drain();
    void write(const std::deque<QByteArray>& lines);

    QString m_path;
    qint64 m_maxBytes;
    std::mutex m_mutex;
    std::deque<QByteArray> m_queue;
    bool m_drainScheduled = false;
    QThreadPool m_worker;
};

} // namespace ondrel::telemetry
