#pragma once

#include "domain/core/ondrel_error.h"
#include "platform/telemetry/crash_event.h"

#include <QString>
#include <QStringList>
#include <optional>

// What reaches the crash reports. Failures the product meets in daily use (no network, time-outs,
// expired sessions, missing or forbidden resources, overloaded servers) are logged as warnings
// instead of being reported, and every kept report is scrubbed of user folders and secrets.
namespace ondrel {

// True when an error line with this error is to be reported. A missing error is reported.
bool shouldLogToSentry(const ErrorCause* error);
bool shouldLogToSentry(const CausePtr& error);
bool shouldLogToSentry(const OndrelError& error);

// The HTTP status an error carries: an error value's code when it lies in 100..599, else that of
// its cause.
std::optional<int> httpStatusOf(const ErrorCause* error);
std::optional<int> httpStatusOf(const OndrelError& error);

// False for 401, 403, 404, 410, 429, 502, 503 and 504.
bool isReportableHttpStatus(int status);

// Whether the HTTP layer logs a failed request as an error (true) or a warning: transport
// failures never, failures without a status always, others by `isReportableHttpStatus`.
bool shouldReportHttpFailure(const ErrorCause& failure);

// Replaces identifier segments of a request path (UUIDs, long hex ids, numbers, opaque tokens
// with a digit) by ":id" before the path goes into a log line or an analytics event.
QString redactPathIds(const QString& path);

// Replaces the user's own folders in a text: the home folder becomes "~", and any other
// "/home/<name>", "/Users/<name>" or "C:\Users\<name>" keeps only "<user>" for the name.
QString redactUserPaths(const QString& text);

// The native crash database folder: "LOCALAPPDATA" + "\com.halvent\ondrel_app\sentry-native",
// or nothing when the variable is unset or empty.
std::optional<QString> sentryNativeDatabasePath();

// The file name that marks frames of the database worker script (only meaningful where the
// application would run in a browser).
inline constexpr const char* kDatabaseWorkerScript = "sqlite_worker.js";

// The stack-frame paths of an event: frames of its exception, then of its threads; a frame's
// absolute path, else its file name; frames with neither are skipped.
QStringList framePaths(const telemetry::CrashEvent& event);
bool areBrowserExtensionFrames(const QStringList& paths);
bool areDatabaseWorkerFrames(const QStringList& paths);
bool isBrowserExtensionEvent(const telemetry::CrashEvent& event);
bool isDatabaseWorkerEvent(const telemetry::CrashEvent& event);
// The event carries an error that `shouldLogToSentry` refuses.
bool isNonReportableFailureEvent(const telemetry::CrashEvent& event);

// The before-send hook start-up installs on the crash reporter: drops browser-extension,
// non-reportable and database-worker events (tested in that order) and scrubs the rest of user
// folders and secrets.
std::optional<telemetry::CrashEvent> crashEventFilter(telemetry::CrashEvent event);

} // namespace ondrel
