#include "domain/messages/message_interaction.h"

#include <nlohmann/json.hpp>

namespace ondrel {

double MessageInteraction::heardPercentage(qint64 durationMs) const
{
    if (durationMs <= 0 || heardMs <= 0) {
        return 0.0;
    }
    // Multiplying first keeps whole-number percentages exact (950 of 1000 is 95, not 95.000…1).
    const double percentage = heardMs * 100.0 / static_cast<double>(durationMs);
    return percentage > 95.0 ? 100.0 : percentage;
}

bool MessageInteraction::operator==(const MessageInteraction& o) const
{
    return messageId == o.messageId && userId == o.userId && heardMs == o.heardMs &&
           isNotified == o.isNotified && reactionIds == o.reactionIds &&
           isListening == o.isListening;
}

json::Json MessageInteraction::toJson() const
{
    json::Json out = json::object();
    json::put(out, "messageId", messageId);
    json::put(out, "userId", userId);
    json::put(out, "heardMs", heardMs);
    json::put(out, "isNotified", isNotified);
    json::put(out, "reactionIds", reactionIds);
    json::put(out, "name", name);
    json::put(out, "isListening", isListening);
    return out;
}

Result<MessageInteraction> MessageInteraction::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("MessageInteraction"));
    MessageInteraction interaction{
        .messageId = r.string("messageId"),
        .userId = r.string("userId"),
        .heardMs = r.number("heardMs"),
        .isNotified = r.boolean("isNotified"),
        .reactionIds = r.optStringList("reactionIds").value_or(QStringList()),
        .name = r.optString("name"),
        .isListening = r.optBoolean("isListening").value_or(false),
    };
    return r.finish(std::move(interaction));
}

} // namespace ondrel
