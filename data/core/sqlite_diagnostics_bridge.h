#pragma once

#include "platform/sqlite/diagnostics.h"

#include <functional>

namespace ondrel {

// Forwards an analytics event; answers an error text when tracking failed.
using SqliteEventForwarder = std::function<std::optional<QString>(
    const QString& event, const sqlite::EventProperties& properties)>;

// Connects the SQLite layer to the application: its log lines go to the named loggers of the
// logger factory (silently dropped until the factory is installed), its events to `analytics`.
// The dependency wiring calls it right after the service locator is configured.
void installSqliteDiagnostics(SqliteEventForwarder analytics);
// Disconnects both (tests, shutdown).
void uninstallSqliteDiagnostics();

} // namespace ondrel
