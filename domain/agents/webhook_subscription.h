#pragma once

#include "domain/core/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// One condition on the messages a webhook receives.
struct WebhookFilter
{
    // The message property tested: "channel_ids", "folder_id", "creator_id", ...
    QString field = {};
    // "eq" or "ne".
    QString operator_ = {};
    // Empty when the service gives none.
    QString value = {};

    bool operator==(const WebhookFilter&) const = default;
};

// Message events pushed to an app's URL.
struct WebhookSubscription
{
    QString id = {};
    // The app that receives the events.
    std::optional<QString> clientId = {};
    // Empty when the service gives none.
    QString url = {};
    // "message.posted.to.channel" or "message.voicememo.created".
    QString event = {};
    QList<WebhookFilter> filters = {};
    // Absent on a subscription built by the editor before it is saved.
    std::optional<DateTime> createdAt = {};
    std::optional<DateTime> updatedAt = {};

    bool operator==(const WebhookSubscription&) const = default;
};

} // namespace ondrel
