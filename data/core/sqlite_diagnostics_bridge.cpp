#include "data/core/sqlite_diagnostics_bridge.h"

#include "data/core/sqlite_error_cause.h"
#include "domain/core/logger_factory.h"

namespace ondrel {

void installSqliteDiagnostics(SqliteEventForwarder analytics)
{
    sqlite::Diagnostics::setLogSink([](const sqlite::LogRecord& record) {
        if (!LoggerFactory::isSet()) {
            return; // before the factory exists the layer stays silent
        }
        auto logger = LoggerFactory::getLogger(record.tag);
        LoggedError error;
        if (record.error) {
            error = LoggedError(ondrelErrorFromSqlite(*record.error));
        }
        switch (record.level) {
        case sqlite::LogLevel::Debug:
            logger->d(record.message, {.breadCrumbs = {}, .ex = error, .stackTrace = {}});
            break;
        case sqlite::LogLevel::Info:
            logger->i(record.message);
            break;
        case sqlite::LogLevel::Warning:
            logger->w(record.message, {.ex = error, .stackTrace = {}});
            break;
        case sqlite::LogLevel::Error:
            logger->e(record.message, {.breadCrumbs = {},
                                       .cause = error,
                                       .context = record.context,
                                       .ex = error,
                                       .stackTrace = {}});
            break;
        }
    });
    sqlite::Diagnostics::setEventReporter(std::move(analytics));
}

void uninstallSqliteDiagnostics()
{
    sqlite::Diagnostics::setLogSink({});
    sqlite::Diagnostics::setEventReporter({});
}

} // namespace ondrel
