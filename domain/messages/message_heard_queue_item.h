#pragma once

#include "domain/core/date_time.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

class Clock;
struct Message;

// One heard position of one message waiting to be delivered to the service. Once enqueued its id
// is the message's composite id, so a message has at most one item.
struct MessageHeardQueueItem
{
    QString id = {};
    // "" when the message has none (the stored key is spelt "converationId").
    QString converationId = {};
    QString workspaceId = {};
    QString messageId = {};
    qint64 positionMs = 0;
    // When the position was taken (local clock).
    DateTime createdAt = {};
    bool completed = false;
    // Failed attempts so far.
    qint64 retryCount = 0;
    // The last failed attempt; absent while the item is due.
    std::optional<DateTime> lastAttemptAt = {};

    // A new item of the message's position, under a fresh random id.
    static MessageHeardQueueItem heardPositionChanged(const Message& message, qint64 positionMs,
                                                      bool completed, const Clock& clock);
    // "heard:" + message id + ":position".
    static QString compositeIdOf(const QString& messageId);

    struct Changes
    {
        std::optional<qint64> retryCount = {};
        std::optional<Wrapped<DateTime>> lastAttemptAt = {};
    };
    MessageHeardQueueItem copyWith(const Changes& changes) const;

    // The stored map, keys in their stored order; times as whole milliseconds since the epoch.
    nlohmann::ordered_json toJson() const;
    // The four texts and three integers are required; "completed" and "lastAttemptAt" may be
    // missing or null. Times read back as local times.
    static Result<MessageHeardQueueItem> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const MessageHeardQueueItem&) const = default;
};

} // namespace ondrel
