#include "platform/telemetry/line_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ondrel::telemetry {

LineFileWriter::LineFileWriter(QString path, qint64 maxBytes)
    : m_path(std::move(path)), m_maxBytes(maxBytes)
{
    // One thread keeps the lines in order.
    m_worker.setMaxThreadCount(1);
}

LineFileWriter::~LineFileWriter()
{
    flush();
}

void LineFileWriter::append(QByteArray line)
{
    line.replace('\n', ' ').replace('\r', ' ');
    line.append('\n');
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(line));
    if (!m_drainScheduled) {
        m_drainScheduled = true;
        m_worker.start([this] { drain(); });
    }
}

void LineFileWriter::flush()
{
    m_worker.waitForDone();
}

void LineFileWriter::drain()
{
    for (;;) {
        std::deque<QByteArray> batch;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                m_drainScheduled = false;
                return;
            }
            batch.swap(m_queue);
        }
        write(batch);
    }
}

void LineFileWriter::write(const std::deque<QByteArray>& lines)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    for (const QByteArray& line : lines) {
        if (file.isOpen() && file.size() + line.size() > m_maxBytes && file.size() > 0) {
            file.close();
        }
        if (!file.isOpen()) {
            if (QFileInfo(m_path).size() + line.size() > m_maxBytes && QFile::exists(m_path)) {
                const QString previous = m_path + QStringLiteral(".1");
                QFile::remove(previous);
                QFile::rename(m_path, previous);
            }
            const bool existed = QFile::exists(m_path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                // Telemetry never fails its callers; a line that cannot be written is dropped.
                continue;
            }
            if (!existed) {
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
        }
        file.write(line);
    }
}

} // namespace ondrel::telemetry
