#include "domain/conversations/live_settings.h"

namespace ondrel {

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

QString LiveMonitoringUpdate::toString() const
{
    return QStringLiteral("LiveMonitoringUpdate(conversationIds: [") +
           conversationIds.join(QStringLiteral(", ")) +
           QStringLiteral("], includeDirectMessages: ") + boolText(includeDirectMessages) +
           QStringLiteral(", selectedOnly: ") + boolText(selectedOnly) + u')';
}

QString LiveSettingsUpdate::toString() const
{
    const QString priority = setsPriority ? priorityConversationId.value_or(QStringLiteral("null"))
                                          : QStringLiteral("-");
    return QStringLiteral("LiveSettingsUpdate(priority: ") + priority +
           QStringLiteral(", monitoring: ") +
           (monitoring ? monitoring->toString() : QStringLiteral("null")) + u')';
}

} // namespace ondrel
