#include "domain/messages/message_heard_queue_item.h"

#include "domain/core/json_utils.h"
#include "domain/messages/message.h"
#include "platform/async/clock.h"

#include <QUuid>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// Whole milliseconds, rounded towards negative infinity from the microseconds.
qint64 flooredMs(const DateTime& time)
{
    const qint64 us = time.microsecondsSinceEpoch();
    return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

} // namespace

MessageHeardQueueItem MessageHeardQueueItem::heardPositionChanged(const Message& message,
                                                                  qint64 positionMs, bool completed,
                                                                  const Clock& clock)
{
    return MessageHeardQueueItem{
        .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .converationId = message.conversationId.value_or(QString()),
        .workspaceId = message.workspaceGuid.value_or(QString()),
        .messageId = message.messageId,
        .positionMs = positionMs,
        .createdAt = DateTime::now(clock),
        .completed = completed,
        .retryCount = 0,
        .lastAttemptAt = std::nullopt,
    };
}

QString MessageHeardQueueItem::compositeIdOf(const QString& messageId)
{
    return QStringLiteral("heard:") + messageId + QStringLiteral(":position");
}

MessageHeardQueueItem MessageHeardQueueItem::copyWith(const Changes& changes) const
{
    MessageHeardQueueItem copy = *this;
    copy.retryCount = pick(changes.retryCount, retryCount);
    copy.lastAttemptAt = pick(changes.lastAttemptAt, lastAttemptAt);
    return copy;
}

nlohmann::ordered_json MessageHeardQueueItem::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id.toStdString();
    json["workspaceId"] = workspaceId.toStdString();
    json["messageId"] = messageId.toStdString();
    json["positionMs"] = positionMs;
    json["createdAt"] = flooredMs(createdAt);
    json["retryCount"] = retryCount;
    json["converationId"] = converationId.toStdString();
    json["completed"] = completed;
    json["lastAttemptAt"] =
        lastAttemptAt ? nlohmann::ordered_json(flooredMs(*lastAttemptAt)) : nullptr;
    return json;
}

Result<MessageHeardQueueItem> MessageHeardQueueItem::fromJson(const nlohmann::ordered_json& json)
{
    json::JsonReader r(json, QStringLiteral("MessageHeardQueueItem"));
    MessageHeardQueueItem item{
        .id = r.string("id"),
        .converationId = r.string("converationId"),
        .workspaceId = r.string("workspaceId"),
        .messageId = r.string("messageId"),
        .positionMs = r.integer("positionMs"),
        .createdAt = DateTime::fromMillisecondsSinceEpoch(r.integer("createdAt"), false),
        .completed = r.optBoolean("completed").value_or(false),
        .retryCount = r.integer("retryCount"),
        .lastAttemptAt = std::nullopt,
    };
    if (const auto last = r.optInteger("lastAttemptAt")) {
        item.lastAttemptAt = DateTime::fromMillisecondsSinceEpoch(*last, false);
    }
    return r.finish(std::move(item));
}

} // namespace ondrel
