#include "platform/telemetry/local_analytics_client.h"

#include "platform/async/clock.h"
#include "platform/telemetry/telemetry_folder.h"

#include <QDir>
#include <nlohmann/json.hpp>

namespace ondrel::telemetry {

LocalAnalyticsClient::LocalAnalyticsClient(const QString& folder, const Clock& clock)
    : m_clock(clock), m_file(QDir(folder).filePath(QString::fromLatin1(kAnalyticsEventsFileName)))
{}

void LocalAnalyticsClient::track(const QString& event, const AnalyticsProperties& properties)
{
    write("event", "event", event, properties);
}

void LocalAnalyticsClient::screen(const QString& name, const AnalyticsProperties& properties)
{
    write("screen", "screen", name, properties);
}

void LocalAnalyticsClient::identify(const QString& userId, const AnalyticsProperties& traits)
{
    write("identify", "user_id", userId, traits);
}

void LocalAnalyticsClient::write(const char* kind, const char* nameKey, const QString& name,
                                 const AnalyticsProperties& properties)
{
    using Json = nlohmann::ordered_json;
    const qint64 nowMs = m_clock.epochMilliseconds();
    Json values = Json::object();
    for (const auto& [key, value] : properties) {
        values[key.toStdString()] = value ? Json(value->toStdString()) : Json(nullptr);
    }
    Json line = Json::object();
    line["kind"] = kind;
    line["timestamp"] = isoUtcMs(nowMs).toStdString();
    line[nameKey] = name.toStdString();
    line["properties"] = std::move(values);
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    m_file.append(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace ondrel::telemetry
