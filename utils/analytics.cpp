#include "utils/analytics.h"

#include "domain/core/logger_factory.h"
#include "utils/secret_masking.h"

#include <algorithm>

namespace ondrel {

namespace {

void setEntry(AnalyticsData& data, const QString& key, const std::optional<QString>& value)
{
    auto it = std::find_if(data.begin(), data.end(), [&](const auto& e) { return e.first == key; });
    if (it != data.end()) {
        it->second = value;
    } else {
        data.emplace_back(key, value);
    }
}

AnalyticsData masked(const AnalyticsData& data)
{
    AnalyticsData out;
    out.reserve(data.size());
    for (const auto& [key, value] : data) {
        if (!value) {
            out.emplace_back(key, std::nullopt);
        } else {
            out.emplace_back(key,
                             isSensitiveKey(key) ? kMaskedSecret.toString() : maskSecrets(*value));
        }
    }
    return out;
}

} // namespace

Analytics::Analytics(std::shared_ptr<telemetry::AnalyticsClient> client,
                     std::shared_ptr<OndrelLogger> log)
    : m_client(std::move(client)),
      m_log(log ? std::move(log) : LoggerFactory::getLogger(QStringLiteral("Analytics")))
{}

void Analytics::setCommonProperties(AnalyticsData properties)
{
    m_common = std::move(properties);
}

AnalyticsData Analytics::merged(const AnalyticsData& data) const
{
    AnalyticsData all = m_common;
    for (const auto& [key, value] : data) {
        setEntry(all, key, value);
    }
    return masked(all);
}

void Analytics::trackEvent(const QString& name, const AnalyticsData& data)
{
    if (m_client) {
        m_client->track(maskSecrets(name), merged(data));
    }
}

void Analytics::trackAction(const QString& name, const AnalyticsData& data)
{
    QString line = QStringLiteral("Action - ") + name;
    for (const auto& [key, value] : data) {
        line += QStringLiteral(" - ") + key + QStringLiteral(": ") +
                (isSensitiveKey(key) && value ? kMaskedSecret.toString()
                                              : value.value_or(QStringLiteral("null")));
    }
    m_log->d(line);
    trackEvent(QStringLiteral("Action - ") + name, data);
}

void Analytics::recordStart(const QString& replyType, const QString& source,
                            const AnalyticsData& data)
{
    AnalyticsData all{{QStringLiteral("source"), source},
                      {QStringLiteral("reply_type"), replyType}};
    for (const auto& [key, value] : data) {
        setEntry(all, key, value);
    }
    trackAction(QStringLiteral("Record Start"), all);
}

void Analytics::trackScreen(const QString& screenName, const AnalyticsData& data)
{
    m_previousScreen = m_currentScreen;
    m_currentScreen = screenName;
    if (m_client) {
        m_client->screen(screenName, merged(data));
    }
}

void Analytics::reportException(const LoggedError& error, const QString& stackTrace)
{
    trackEvent(QStringLiteral("Exception"), {{QStringLiteral("error"), error.toString()},
                                             {QStringLiteral("stack_trace"), stackTrace}});
}

void Analytics::identifyUser(const QString& userId, const AnalyticsData& traits)
{
    if (m_client) {
        m_client->identify(userId, masked(traits));
    }
}

} // namespace ondrel
