#pragma once

#include "utils/log_tree.h"

#include <functional>

namespace ondrel {

// The console tree: formats a line as "<level letter>\t<tag>:\t <message>" with the error and
// stack-trace sections appended, colours it by level and prints it after the local time.
class CustomColorDebugTree final : public LogTreeNode
{
public:
    using Writer = std::function<void(const QString& printed)>;
    using TimeSource = std::function<QString()>;

    // By default writes to standard output, stamped with the local time in ISO 8601 with
    // milliseconds.
    explicit CustomColorDebugTree(Writer writer = {}, TimeSource time = {});

    void log(const LogLine& line) override;

    // The coloured form of one formatted line (the colours of the text are replaced).
    static QString colorize(const QString& line, LogLevel level);
    static QString colorForLevel(LogLevel level);

private:
    Writer m_writer;
    TimeSource m_time;
};

} // namespace ondrel
