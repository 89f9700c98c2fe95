#include "platform/sqlite/diagnostics.h"

#include <mutex>

namespace ondrel::sqlite {

namespace {

struct Hooks
{
    std::mutex mutex;
    Diagnostics::LogSink sink;
    Diagnostics::EventReporter reporter;
};

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace

Diagnostics::LogSink Diagnostics::setLogSink(LogSink sink)
{
    std::lock_guard lock(hooks().mutex);
    return std::exchange(hooks().sink, std::move(sink));
}

Diagnostics::EventReporter Diagnostics::setEventReporter(EventReporter reporter)
{
    std::lock_guard lock(hooks().mutex);
    return std::exchange(hooks().reporter, std::move(reporter));
}

bool Diagnostics::hasLogSink()
{
    std::lock_guard lock(hooks().mutex);
    return bool(hooks().sink);
}

void Diagnostics::log(LogRecord record)
{
    LogSink sink;
    {
        std::lock_guard lock(hooks().mutex);
        sink = hooks().sink;
    }
    if (sink) {
        sink(record);
    }
}

void Diagnostics::log(LogLevel level, QString tag, QString message,
                      std::optional<SqliteError> error)
{
    log(LogRecord{level, std::move(tag), std::move(message), std::move(error), {}});
}

void Diagnostics::report(const QString& event, const EventProperties& properties)
{
    EventReporter reporter;
    {
        std::lock_guard lock(hooks().mutex);
        reporter = hooks().reporter;
    }
    if (!reporter) {
        return;
    }
    if (auto failure = reporter(event, properties)) {
        log(LogLevel::Error, QStringLiteral("DriftSchemaChangePolicy"),
            QStringLiteral("Failed to report ") + event, SqliteError::state(*failure));
    }
}

void Diagnostics::deliver(const std::vector<DiagnosticNote>& notes)
{
    for (const auto& note : notes) {
        if (note.log) {
            log(*note.log);
        }
        if (!note.event.isEmpty()) {
            report(note.event, note.properties);
        }
    }
}

} // namespace ondrel::sqlite
