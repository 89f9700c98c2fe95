#include "domain/agents/agent_integration.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

std::optional<QString> absoluteIconUrl(const std::optional<QString>& value, const QString& apiHost)
{
    if (!value || value->isEmpty()) {
        return value;
    }
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (kScheme.match(*value).hasMatch()) {
        return value;
    }
    if (value->startsWith(u'/')) {
        return QString(apiHost + *value);
    }
    return QString(apiHost + u'/' + *value);
}

IntegrationStatus statusFromService(const std::optional<QString>& text)
{
    if (text == u"live") {
        return IntegrationStatus::live;
    }
    if (text == u"coming_soon" || text == u"coming-soon" || text == u"comingSoon") {
        return IntegrationStatus::comingSoon;
    }
    return IntegrationStatus::unknown;
}

// The object elements of a list, each read as a step; anything that is not a list gives none.
QList<AgentIntegrationStep> readSteps(json::JsonReader& r, const char* key)
{
    QList<AgentIntegrationStep> steps;
    const json::Json* value = r.find(key);
    if (!value || !value->is_array()) {
        return steps;
    }
    for (const json::Json& element : *value) {
        if (!element.is_object()) {
            continue;
        }
        Result<AgentIntegrationStep> step = AgentIntegrationStepMapper::fromJson(element);
        if (!step) {
            r.fail(
                QStringLiteral("in \"%1\": %2").arg(QString::fromUtf8(key), step.error().message));
            return {};
        }
        steps.append(std::move(*step));
    }
    return steps;
}

} // namespace

bool AgentIntegration::hasSetupGuide() const
{
    if (!steps.isEmpty()) {
        return true;
    }
    if (mdUrl && !mdUrl->isEmpty()) {
        return true;
    }
    return guideUrl && !guideUrl->isEmpty();
}

Result<AgentIntegration> AgentIntegration::fromJson(const json::Json& value, const QString& apiHost)
{
    json::JsonReader r(value, QStringLiteral("AgentIntegration"));
    AgentIntegration entry;
    entry.name = r.optString("name").value_or(QString());
    entry.desc = r.optString("desc").value_or(QString());
    entry.iconUrl = absoluteIconUrl(r.optString("icon_url"), apiHost);
    entry.iconEmoji = r.optString("icon_emoji");
    entry.iconStyle =
        r.optString("icon_style") == u"wordmark" ? IconStyle::wordmark : IconStyle::square;
    entry.guideUrl = r.optString("guide_url");
    entry.mdUrl = r.optString("md_url");
    entry.status = statusFromService(r.optString("status"));
    entry.steps = readSteps(r, "steps");
    entry.tips = readSteps(r, "tips");
    return r.finish(std::move(entry));
}

Result<QList<AgentIntegration>> AgentIntegration::readCatalogue(const json::Json& value,
                                                                const QString& apiHost)
{
    if (!value.is_array()) {
        return failure(
            OndrelError{.message = QStringLiteral("Invalid agent integrations: not a list"),
                        .type = OndrelErrorType::known});
    }
    QList<AgentIntegration> entries;
    for (const json::Json& element : value) {
        if (!element.is_object()) {
            continue;
        }
        Result<AgentIntegration> entry = fromJson(element, apiHost);
        if (!entry) {
            return failure(entry.error());
        }
        entries.append(std::move(*entry));
    }
    return entries;
}

} // namespace ondrel
