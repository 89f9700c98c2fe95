#pragma once

#include "platform/telemetry/analytics_client.h"
#include "platform/telemetry/line_file_writer.h"

namespace ondrel {
class Clock;
}

namespace ondrel::telemetry {

// Keeps analytics on this machine: one JSON line per call in "analytics_events.jsonl" of
// `folder`. Nothing is sent anywhere.
class LocalAnalyticsClient final : public AnalyticsClient
{
public:
    LocalAnalyticsClient(const QString& folder, const Clock& clock);

    void track(const QString& event, const AnalyticsProperties& properties) override;
    void screen(const QString& name, const AnalyticsProperties& properties) override;
    void identify(const QString& userId, const AnalyticsProperties& traits) override;

    void flush() { m_file.flush(); }
    const QString& path() const { return m_file.path(); }

private:
    void write(const char* kind, const char* nameKey, const QString& name,
               const AnalyticsProperties& properties);

    const Clock& m_clock;
    LineFileWriter m_file;
};

} // namespace ondrel::telemetry
