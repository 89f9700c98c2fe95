#include "domain/messages/socket_events.h"

#include <nlohmann/json.hpp>

namespace ondrel {

SocketPayload::SocketPayload() : m_value(std::make_shared<const json::Json>()) {}

SocketPayload::SocketPayload(json::Json value)
    : m_value(std::make_shared<const json::Json>(std::move(value)))
{}

bool SocketPayload::operator==(const SocketPayload& other) const
{
    return m_value == other.m_value || *m_value == *other.m_value;
}

const EnumTable<FolderEventType, 3> kFolderEventTypeNames{{
    {FolderEventType::created, "created"},
    {FolderEventType::deleted, "deleted"},
    {FolderEventType::updated, "updated"},
}};

const EnumTable<ActionItemEventType, 4> kActionItemEventTypeNames{{
    {ActionItemEventType::created, "created"},
    {ActionItemEventType::updated, "updated"},
    {ActionItemEventType::deleted, "deleted"},
    {ActionItemEventType::statusChanged, "statusChanged"},
}};

QString socketEventTypeText(MessageEventType type)
{
    return QStringLiteral("MessageEventType.") + enumToText(kMessageEventTypeNames, type);
}

QString socketEventTypeText(FolderEventType type)
{
    return QStringLiteral("FolderEventType.") + enumToText(kFolderEventTypeNames, type);
}

QString socketEventTypeText(ActionItemEventType type)
{
    return QStringLiteral("ActionItemEventType.") + enumToText(kActionItemEventTypeNames, type);
}

QString ActionItemEvent::toString() const
{
    return QStringLiteral("ActionItemEvent(type: %1, data: %2)")
        .arg(socketEventTypeText(type), QString::fromUtf8(json::dump(data.value())));
}

std::optional<QString> DataEvent::stringField(const char* key) const
{
    const json::Json& payload = data.value();
    if (!payload.is_object()) {
        return std::nullopt;
    }
    const auto it = payload.find(key);
    if (it == payload.end() || !it->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

QString AskUpdatedEvent::toString() const
{
    return QStringLiteral("AskUpdatedEvent(askId: %1, status: %2)")
        .arg(askId, status.value_or(QStringLiteral("null")));
}

std::optional<AskUpdatedEvent> AskUpdatedEvent::tryParse(const json::Json& payload)
{
    if (!payload.is_object()) {
        return std::nullopt;
    }
    const auto id = payload.find("id");
    if (id == payload.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    AskUpdatedEvent event{.askId = QString::fromStdString(id->get<std::string>())};
    const auto status = payload.find("status");
    if (status != payload.end() && status->is_string()) {
        event.status = QString::fromStdString(status->get<std::string>());
    }
    return event;
}

} // namespace ondrel
