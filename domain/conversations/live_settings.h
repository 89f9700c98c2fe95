#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// Which conversations live mode follows.
struct LiveSettings
{
    // The priority conversation.
    std::optional<QString> defaultConversationId = {};
    // Only the listed conversations are monitored.
    bool monitorsSelectedOnly = false;
    QStringList monitoredConversationIds = {};
    std::optional<bool> includeDirectMessages = {};
    std::optional<DateTime> updatedAt = {};
    std::optional<QString> updatedByDeviceId = {};

    bool operator==(const LiveSettings&) const = default;
};

// The monitoring part of a live settings update.
struct LiveMonitoringUpdate
{
    QStringList conversationIds = {};
    bool includeDirectMessages = false;
    bool selectedOnly = false;

    // "LiveMonitoringUpdate(conversationIds: [a, b], includeDirectMessages: true,
    // selectedOnly: false)".
    QString toString() const;

    bool operator==(const LiveMonitoringUpdate&) const = default;
};

// A change of the live settings sent to the service.
struct LiveSettingsUpdate
{
    // The update changes the priority conversation.
    bool setsPriority = false;
    std::optional<QString> priorityConversationId = {};
    std::optional<LiveMonitoringUpdate> monitoring = {};

    // "LiveSettingsUpdate(priority: <id, or "-" when the priority is not set>, monitoring:
    // <the group, or "null">)".
    QString toString() const;

    bool operator==(const LiveSettingsUpdate&) const = default;
};

// The conversations the service refused in a settings update; carried as the cause of a
// not-found error.
struct LiveInvalidConversations
{
    QStringList conversationIds = {};

    bool operator==(const LiveInvalidConversations&) const = default;
};

} // namespace ondrel
