#pragma once

#include "platform/telemetry/analytics_client.h"

#include <QList>
#include <mutex>

namespace ondrel::telemetry {

// An analytics client for tests: keeps every call.
class RecordingAnalyticsClient final : public AnalyticsClient
{
public:
    struct Call
    {
        enum class Kind { event, screen, identify };
        Kind kind;
        QString name;
        AnalyticsProperties properties;

        // The value of `key`, or empty when the key is absent or its value is.
        std::optional<QString> property(const QString& key) const;
    };

    void track(const QString& event, const AnalyticsProperties& properties) override;
    void screen(const QString& name, const AnalyticsProperties& properties) override;
    void identify(const QString& userId, const AnalyticsProperties& traits) override;

    QList<Call> calls() const;
    // The tracked events only.
    QList<Call> events() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
};

} // namespace ondrel::telemetry
