#include "domain/messages/pending_message.h"

#include "platform/async/clock.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

json::Json MessageData::toJson() const
{
    json::Json out = json::object();
    json::put(out, "utmSource", utmSource);
    json::put(out, "utmMedium", utmMedium);
    json::put(out, "utmCampaign", utmCampaign);
    json::put(out, "utmTerm", utmTerm);
    json::put(out, "utmContent", utmContent);
    return out;
}

Result<MessageData> MessageData::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MessageData"));
    MessageData data{
        .utmSource = r.optString("utmSource"),
        .utmMedium = r.optString("utmMedium"),
        .utmCampaign = r.optString("utmCampaign"),
        .utmTerm = r.optString("utmTerm"),
        .utmContent = r.optString("utmContent"),
    };
    return r.finish(std::move(data));
}

DateTime PendingMessage::createdDate(const Clock& clock) const
{
    return createdAt ? *createdAt : DateTime::now(clock);
}

DateTime PendingMessage::startedSendingDate(const Clock& clock) const
{
    if (isTextMessage != true && completedAt) {
        return *completedAt;
    }
    return createdDate(clock);
}

int comparePendingMessagesBySendOrder(const PendingMessage& a, const PendingMessage& b)
{
    if (a.createdAt && b.createdAt) {
        if (a.createdAt->isBefore(*b.createdAt)) {
            return -1;
        }
        if (a.createdAt->isAfter(*b.createdAt)) {
            return 1;
        }
    } else if (a.createdAt.has_value() != b.createdAt.has_value()) {
        return a.createdAt ? 1 : -1;
    }
    return QString::compare(a.uniqueMessageId, b.uniqueMessageId, Qt::CaseSensitive);
}

QList<PendingMessage> inSendOrder(QList<PendingMessage> messages)
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const PendingMessage& a, const PendingMessage& b) {
                         return comparePendingMessagesBySendOrder(a, b) < 0;
                     });
    return messages;
}

} // namespace ondrel
