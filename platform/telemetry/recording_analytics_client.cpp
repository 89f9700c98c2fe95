#include "platform/telemetry/recording_analytics_client.h"

namespace ondrel::telemetry {

std::optional<QString> RecordingAnalyticsClient::Call::property(const QString& key) const
{
    for (const auto& [name, value] : properties) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

void RecordingAnalyticsClient::track(const QString& event, const AnalyticsProperties& properties)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(Call{Call::Kind::event, event, properties});
}

void RecordingAnalyticsClient::screen(const QString& name, const AnalyticsProperties& properties)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(Call{Call::Kind::screen, name, properties});
}

void RecordingAnalyticsClient::identify(const QString& userId, const AnalyticsProperties& traits)
{
    std::lock_guard lock(m_mutex);
    m_calls.append(Call{Call::Kind::identify, userId, traits});
}

QList<RecordingAnalyticsClient::Call> RecordingAnalyticsClient::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QList<RecordingAnalyticsClient::Call> RecordingAnalyticsClient::events() const
{
    std::lock_guard lock(m_mutex);
    QList<Call> events;
    for (const Call& call : m_calls) {
        if (call.kind == Call::Kind::event) {
            events.append(call);
        }
    }
    return events;
}

void RecordingAnalyticsClient::clear()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

} // namespace ondrel::telemetry
