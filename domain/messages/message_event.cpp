#include "domain/messages/message_event.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

using E = MessageEventType;

const EnumTable<MessageEventType, 16> kMessageEventTypeSocketEvents{{
    {E::started, "message:started"},
    {E::finished, "message:finished"},
    {E::paused, "message:paused"},
    {E::resumed, "message:resumed"},
    {E::offline, "message:offline"},
    {E::created, "message:created"},
    {E::progress, "message:progress"},
    {E::canceled, "message:canceled"},
    {E::deleted, "message:deleted"},
    {E::listeners, "message:listeners"},
    {E::attachmentAdded, "message:attachment-added"},
    {E::attachmentUpdated, "message:attachment-updated"},
    {E::attachmentRemoved, "message:attachment-removed"},
    {E::caughtUpStatusChanged, "message:updated:users_caught_up"},
    {E::forwardRevoked, "forward:updated:access_revoked"},
    {E::updated, "message:updated"},
}};

const EnumTable<MessageEventType, 16> kMessageEventTypeNames{{
    {E::started, "started"},
    {E::finished, "finished"},
    {E::paused, "paused"},
    {E::resumed, "resumed"},
    {E::offline, "offline"},
    {E::created, "created"},
    {E::progress, "progress"},
    {E::canceled, "canceled"},
    {E::deleted, "deleted"},
    {E::listeners, "listeners"},
    {E::attachmentAdded, "attachmentAdded"},
    {E::attachmentUpdated, "attachmentUpdated"},
    {E::attachmentRemoved, "attachmentRemoved"},
    {E::caughtUpStatusChanged, "caughtUpStatusChanged"},
    {E::forwardRevoked, "forwardRevoked"},
    {E::updated, "updated"},
}};

const EnumTable<DisconnectReason, 7> kDisconnectReasonNames{{
    {DisconnectReason::unknown, "unknown"},
    {DisconnectReason::timeout, "timeout"},
    {DisconnectReason::notAuthenticated, "notAuthenticated"},
    {DisconnectReason::clientDisconnect, "clientDisconnect"},
    {DisconnectReason::transportClose, "transportClose"},
    {DisconnectReason::networkUnreachable, "networkUnreachable"},
    {DisconnectReason::unknownError, "unknownError"},
}};

MessageEvent::MessageEvent(MessageEventType type, json::Json data)
    : m_type(type), m_data(std::make_shared<const json::Json>(std::move(data)))
{}

Result<QString> MessageEvent::id() const
{
    json::JsonReader r(*m_data, QStringLiteral("message event"));
    const QString id = r.string("_id");
    return r.finish(id);
}

std::optional<std::chrono::milliseconds> MessageEvent::duration() const
{
    if (!m_data->is_object()) {
        return std::nullopt;
    }
    const auto it = m_data->find("progress_ms");
    if (it == m_data->end() || !it->is_number_float()) {
        return std::nullopt;
    }
    const double ms = std::trunc(it->get<double>());
    if (!std::isfinite(ms) || std::abs(ms) > 9.0e18) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(static_cast<qint64>(ms));
}

EmitMessageResult readStreamAck(const json::Json& acknowledgement, const json::Json& expected)
{
    if (!acknowledgement.is_null() && acknowledgement == expected) {
        return EmitMessageResult::success;
    }
    if (acknowledgement.is_string()) {
        const std::string& text = acknowledgement.get_ref<const std::string&>();
        for (const char* refusal :
             {"message not found", "stream ended, please start a new message", "stream finished",
              "invalid message status", "invalid sequence number"}) {
            if (text == refusal) {
                return EmitMessageResult::failed;
            }
        }
    }
    return EmitMessageResult::retry;
}

} // namespace ondrel
