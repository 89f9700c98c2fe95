#pragma once

#include "platform/telemetry/line_file_writer.h"
#include "utils/log_tree.h"

#include <functional>

namespace ondrel {

// Keeps log lines in a plain-text file of the data folder ("ondrel.log"), one line each:
// "<UTC time>\t<level letter>\t<tag>:\t<message>". Plant it for the levels to keep.
class LogFileTree final : public LogTreeNode
{
public:
    static constexpr const char* kFileName = "ondrel.log";
    using TimeSource = std::function<QString()>;

    explicit LogFileTree(const QString& folder, TimeSource time = {});

    void log(const LogLine& line) override;
    void flush() { m_file.flush(); }
    const QString& path() const { return m_file.path(); }

private:
    telemetry::LineFileWriter m_file;
    TimeSource m_time;
};

} // namespace ondrel
