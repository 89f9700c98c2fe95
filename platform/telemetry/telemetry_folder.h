#pragma once

#include <QString>

namespace ondrel::telemetry {

// The application's data folder, where the local crash-report and analytics files live.
QString defaultTelemetryFolder();

inline constexpr const char* kCrashReportsFileName = "crash_reports.jsonl";
inline constexpr const char* kAnalyticsEventsFileName = "analytics_events.jsonl";

// "2024-01-02T03:04:05.123Z"
QString isoUtcMs(qint64 millisecondsSinceEpoch);

} // namespace ondrel::telemetry
