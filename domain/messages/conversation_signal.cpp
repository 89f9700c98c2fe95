#include "domain/messages/conversation_signal.h"

#include "platform/async/clock.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

OndrelError formatError(const char* message)
{
    return OndrelError{.message = QString::fromLatin1(message), .type = OndrelErrorType::known};
}

// A number truncated to whole milliseconds; anything else (a text included) is none.
std::optional<qint64> ttl(const json::JsonReader& r)
{
    const json::Json* value = r.find("ttl_ms");
    if (!value || !value->is_number()) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        return value->get<qint64>();
    }
    const double real = std::trunc(value->get<double>());
    if (!std::isfinite(real) || std::abs(real) > 9.0e18) {
        return std::nullopt;
    }
    return static_cast<qint64>(real);
}

} // namespace

ConversationSignalType conversationSignalTypeFromWire(const std::optional<QString>& text)
{
    if (!text) {
        return ConversationSignalType::unknown;
    }
    return enumFromText(kConversationSignalTypeWire, *text)
        .value_or(ConversationSignalType::unknown);
}

Result<ConversationSignal> ConversationSignal::fromJson(const json::Json& payload,
                                                        const Clock& clock)
{
    json::JsonReader r(payload, QStringLiteral("conversation:signal"));
    const std::optional<QString> conversationId = r.optString("conversation_id");
    const std::optional<QString> userId = r.optString("user_id");
    if (!r.ok()) {
        return failure(*r.error());
    }
    if (!conversationId || conversationId->isEmpty()) {
        return failure(formatError("conversation:signal is missing conversation_id"));
    }
    if (!userId || userId->isEmpty()) {
        return failure(formatError("conversation:signal is missing user_id"));
    }
    const std::optional<DateTime> stamped = r.optDateTime("timestamp");
    const json::Json* isAgent = r.find("is_agent");
    ConversationSignal signal{
        .conversationId = *conversationId,
        .signalType = conversationSignalTypeFromWire(r.optString("signal_type")),
        .body = r.optString("body"),
        .ttlMs = ttl(r),
        .messageId = r.optString("message_id"),
        .userId = *userId,
        .userName = r.optString("user_name").value_or(QString()),
        .isAgent = isAgent && isAgent->is_boolean() && isAgent->get<bool>(),
        .timestamp = stamped.value_or(DateTime::now(clock)).toUtc(),
    };
    return r.finish(std::move(signal));
}

} // namespace ondrel
