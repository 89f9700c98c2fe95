#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::telemetry {

// Event properties in the order given; a value may be absent.
using AnalyticsProperties = std::vector<std::pair<QString, std::optional<QString>>>;

// The usage-analytics client. Calls return at once and never fail towards the caller.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient() = default;

    virtual void track(const QString& event, const AnalyticsProperties& properties) = 0;
    virtual void screen(const QString& name, const AnalyticsProperties& properties) = 0;
    virtual void identify(const QString& userId, const AnalyticsProperties& traits) = 0;
};

} // namespace ondrel::telemetry
