#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"
#include "domain/core/result.h"
#include "domain/library/record_identity.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

enum class TriggerType { messagePostedToChannel, schedule };
inline constexpr EnumTable<TriggerType, 2> kTriggerTypeServiceTexts{{
    {TriggerType::messagePostedToChannel, "message.posted.to.channel"},
    {TriggerType::schedule, "schedule"},
}};
// Any other text fails with "Unknown trigger type: " and the text.
Result<TriggerType> triggerTypeFromService(const QString& text);

enum class ActionIdType { runAiPrompt, sendChannelMessageReminder };
inline constexpr EnumTable<ActionIdType, 2> kActionIdTypeServiceTexts{{
    {ActionIdType::runAiPrompt, "runAiPrompt"},
    {ActionIdType::sendChannelMessageReminder, "sendChannelMessageReminder"},
}};
// Any other text fails with "Unknown action id type: " and the text.
Result<ActionIdType> actionIdTypeFromService(const QString& text);

enum class EntityType { aiPrompt, channelReminder };
inline constexpr EnumTable<EntityType, 2> kEntityTypeServiceTexts{{
    {EntityType::aiPrompt, "aiPrompt"},
    {EntityType::channelReminder, "channelReminder"},
}};
// Absent for no text; any other text fails with "Unknown entity type: " and the text.
Result<std::optional<EntityType>> entityTypeFromService(const std::optional<QString>& text);

// Extra data of an action. A plain record: it is equal only to itself (and its copies).
struct ActionMetadata
{
    std::optional<QString> conversationId = {};
    std::optional<QString> message = {};
    RecordIdentity identity = {};

    bool operator==(const ActionMetadata&) const = default;
};

struct SubscriptionAction
{
    ActionIdType actionId = ActionIdType::runAiPrompt;
    std::optional<EntityType> entityType = {};
    // The AI prompt or reminder the action refers to.
    std::optional<QString> entityId = {};
    std::optional<ActionMetadata> metadata = {};

    bool operator==(const SubscriptionAction&) const = default;
};

// A scheduled or message-triggered action, such as an AI prompt or a conversation reminder.
struct TriggerAction
{
    DateTime createdAt = {};
    DateTime updatedAt = {};
    QString triggerId = {};
    QString userId = {};
    QString clientId = {};
    TriggerType trigger = TriggerType::schedule;
    std::optional<QList<SubscriptionAction>> actions = {};
    std::optional<bool> runOnShortMessage = {};
    // The recurrence of a scheduled trigger, in iCalendar RRULE form.
    std::optional<QString> rrule = {};

    bool operator==(const TriggerAction&) const = default;
};

} // namespace ondrel
