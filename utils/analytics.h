#pragma once

#include "domain/core/ondrel_logger.h"
#include "platform/telemetry/analytics_client.h"

#include <QString>
#include <memory>

namespace ondrel {

// Data of an analytics call: text keys to optional text values, in the order given.
using AnalyticsData = telemetry::AnalyticsProperties;

// The analytics service the rest of the application calls. Every event carries the common
// properties (set once at start and after sign-in), overridden by the call's own data. Values are
// masked for secrets before they leave; calls return at once.
class Analytics
{
public:
    explicit Analytics(std::shared_ptr<telemetry::AnalyticsClient> client,
                       std::shared_ptr<OndrelLogger> log = nullptr);

    void setCommonProperties(AnalyticsData properties);
    const AnalyticsData& commonProperties() const { return m_common; }

    void trackEvent(const QString& name, const AnalyticsData& data = {});
    // The event "Action - <name>"; also writes "Action - <name> - <key>: <value>..." to the debug
    // log.
    void trackAction(const QString& name, const AnalyticsData& data = {});
    // The action "Record Start" with "source", "reply_type" and `data`.
    void recordStart(const QString& replyType, const QString& source,
                     const AnalyticsData& data = {});
    // One screen view; the name becomes the current screen and the one before the previous.
    void trackScreen(const QString& screenName, const AnalyticsData& data = {});
    // The event "Exception" with "error" and "stack_trace".
    void reportException(const LoggedError& error, const QString& stackTrace);
    void identifyUser(const QString& userId, const AnalyticsData& traits = {});

    const QString& currentScreenName() const { return m_currentScreen; }
    const QString& previousScreenName() const { return m_previousScreen; }

private:
    AnalyticsData merged(const AnalyticsData& data) const;

    std::shared_ptr<telemetry::AnalyticsClient> m_client;
    std::shared_ptr<OndrelLogger> m_log;
    AnalyticsData m_common;
    QString m_currentScreen;
    QString m_previousScreen;
};

} // namespace ondrel
