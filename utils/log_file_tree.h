#pragma once

#include "platform/telemetry/line_file_writer.h"
#include "utils/log_tree.h"

#include <functional>

namespace ondrel {

class Clock;

// Keeps log lines in a plain-text file of the data folder ("ondrel.log"), one line each:
// "<UTC time>\t<level letter>\t<tag>:\t<message>". Plant it for the levels to keep.
class LogFileTree final : public LogTreeNode
{
public:
    static constexpr const char* kFileName = "ondrel.log";

    // Lines are stamped with `clock`'s time, which must outlive the tree.
    LogFileTree(const QString& folder, const Clock& clock);

    void log(const LogLine& line) override;
    void flush() { m_file.flush(); }
    const QString& path() const { return m_file.path(); }

private:
    telemetry::LineFileWriter m_file;
    const Clock& m_clock;
};

} // namespace ondrel
