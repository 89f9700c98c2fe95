#include "utils/recording_log_tree.h"

namespace ondrel {

void RecordingLogTree::log(const LogLine& line)
{
    std::lock_guard lock(m_mutex);
    m_lines.append(line);
}

QList<LogLine> RecordingLogTree::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

QList<LogLine> RecordingLogTree::lines(LogLevel level) const
{
    std::lock_guard lock(m_mutex);
    QList<LogLine> matching;
    for (const LogLine& line : m_lines) {
        if (line.level == level) {
            matching.append(line);
        }
    }
    return matching;
}

QString RecordingLogTree::allText() const
{
    std::lock_guard lock(m_mutex);
    QString text;
    for (const LogLine& line : m_lines) {
        text += line.tag + QLatin1Char(' ') + line.message + QLatin1Char(' ') + line.ex +
                QLatin1Char(' ') + line.stackTrace + QLatin1Char('\n');
    }
    return text;
}

void RecordingLogTree::clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace ondrel
