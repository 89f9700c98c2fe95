#include "data/messages/local_data_sources/local_message_migration_helper.h"

#include "data/messages/mappers/mapping_failure.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

Result<QList<UserReaction>> reactionsOf(const json::Json& list)
{
    QList<UserReaction> reactions;
    for (const json::Json& element : list) {
        Result<UserReaction> reaction = UserReaction::fromJson(element);
        if (!reaction) {
            return failure(reaction.error());
        }
        reactions.append(std::move(*reaction));
    }
    return reactions;
}

} // namespace

Result<std::optional<MessageType>>
LocalMessageMigrationHelper::messageTypeFromData(const json::Json& record)
{
    json::JsonReader r(record, QStringLiteral("message record"));
    if (const json::Json* stored = r.find("messageType"); stored && stored->is_string()) {
        const std::optional<MessageType> type = r.optEnumValue("messageType", kMessageTypeNames);
        if (!r.ok()) {
            return failure(*r.error());
        }
        return type;
    }
    const QStringList labels = r.optStringList("labelIds").value_or(QStringList{});
    if (!r.ok()) {
        return failure(*r.error());
    }
    return messageTypeFromLabel(labels);
}

std::optional<MessageType> LocalMessageMigrationHelper::messageTypeFromLabel(const QStringList& ids)
{
    if (ids.contains(QLatin1String("voicememo"))) {
        return MessageType::voicememo;
    }
    if (ids.contains(QLatin1String("prerecorded"))) {
        return MessageType::prerecorded;
    }
    return std::nullopt;
}

Result<QList<UserReaction>>
LocalMessageMigrationHelper::reactionSummaryFromData(const json::Json& record)
{
    if (!record.is_object()) {
        return QList<UserReaction>{};
    }
    const auto stored = record.find("reactionSummary");
    if (stored == record.end()) {
        return QList<UserReaction>{};
    }
    if (stored->is_array()) {
        return reactionsOf(*stored);
    }
    if (stored->is_object()) {
        const auto top = stored->find("top_user_reactions");
        if (top == stored->end() || !top->is_array()) {
            return failure(mappingFailure(
                QStringLiteral("Invalid message record"),
                QStringLiteral("\"reactionSummary\" has no \"top_user_reactions\" list")));
        }
        return reactionsOf(*top);
    }
    return QList<UserReaction>{};
}

} // namespace ondrel
