#pragma once

#include "utils/log_tree.h"

#include <QList>
#include <mutex>

namespace ondrel {

// A log tree for tests: keeps every line it is planted for.
class RecordingLogTree final : public LogTreeNode
{
public:
    void log(const LogLine& line) override;

    QList<LogLine> lines() const;
    QList<LogLine> lines(LogLevel level) const;
    // Every recorded text (message, error and trace) joined, to search for what must not appear.
    QString allText() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<LogLine> m_lines;
};

} // namespace ondrel
