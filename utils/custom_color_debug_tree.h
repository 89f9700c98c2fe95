#pragma once

#include "utils/log_tree.h"

#include <functional>

namespace ondrel {

class Clock;

// The console tree: formats a line as "<level letter>\t<tag>:\t <message>" with the error and
// stack-trace sections appended, colours it by level and prints it after the local time.
class CustomColorDebugTree final : public LogTreeNode
{
public:
    using Writer = std::function<void(const QString& printed)>;

    // Stamps each line with `clock`'s local time in ISO 8601 with milliseconds; the clock must
    // outlive the tree. By default writes to standard output.
    explicit CustomColorDebugTree(const Clock& clock, Writer writer = {});

    void log(const LogLine& line) override;

    // The coloured form of one formatted line (the colours of the text are replaced).
    static QString colorize(const QString& line, LogLevel level);
    static QString colorForLevel(LogLevel level);

private:
    const Clock& m_clock;
    Writer m_writer;
};

} // namespace ondrel
