#pragma once

#include "platform/sqlite/sqlite_error.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::sqlite {

enum class LogLevel { Debug, Info, Warning, Error };

// Analytics properties in the order they were given; a property may be present without a value.
using EventProperties = std::vector<std::pair<QString, std::optional<QString>>>;

struct LogRecord
{
    LogLevel level = LogLevel::Info;
    // The named logger the line belongs to ("DriftSchemaChangePolicy", ...).
    QString tag;
    QString message;
    std::optional<SqliteError> error;
    // Extra context entries ("database" = store name).
    std::vector<std::pair<QString, QString>> context;
};

// Something the layer noticed while a store opened on its worker; handed to the diagnostics
// hooks on the event loop once the open is over, in the order it happened.
struct DiagnosticNote
{
    std::optional<LogRecord> log;
    QString event;
    EventProperties properties;
};

// The process-wide hooks through which the SQLite layer logs and reports analytics events. The
// layer knows neither the product's logger nor its analytics: the application installs both once
// its logger factory and analytics exist. Until then lines and events are dropped and everything
// else behaves the same. Used from the event loop only.
class Diagnostics
{
public:
    using LogSink = std::function<void(const LogRecord&)>;
    // Answers an error text when reporting failed.
    using EventReporter =
        std::function<std::optional<QString>(const QString& event, const EventProperties&)>;

    // Returns the previous hook; an empty function uninstalls.
    static LogSink setLogSink(LogSink sink);
    static EventReporter setEventReporter(EventReporter reporter);
    static bool hasLogSink();

    static void log(LogRecord record);
    static void log(LogLevel level, QString tag, QString message,
                    std::optional<SqliteError> error = std::nullopt);
    // A failing reporter is logged ("Failed to report " + event) and never fails the caller.
    static void report(const QString& event, const EventProperties& properties);
    static void deliver(const std::vector<DiagnosticNote>& notes);
};

} // namespace ondrel::sqlite
