#pragma once

#include "platform/telemetry/crash_reporter.h"
#include "platform/telemetry/line_file_writer.h"

namespace ondrel::telemetry {

// Keeps crash reports on this machine: each event that passes the filter becomes one JSON line of
// "crash_reports.jsonl" in `folder`. Nothing is sent anywhere.
class LocalCrashReporter final : public CrashReporterBase
{
public:
    LocalCrashReporter(const QString& folder, const Clock& clock);

    // Blocks until every kept event is on disk.
    void flush() { m_file.flush(); }
    const QString& path() const { return m_file.path(); }

private:
    void deliver(const CrashEvent& event) override;

    LineFileWriter m_file;
};

} // namespace ondrel::telemetry
