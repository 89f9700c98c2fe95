#pragma once

#include "domain/core/json_utils.h"
#include "domain/messages/message_enums.h"
#include "domain/messages/message_extras.h"

#include <QStringList>

namespace ondrel {

// Readers for the parts of a stored message record whose form changed over time.
class LocalMessageMigrationHelper
{
public:
    // "messageType" by value name (an unknown name fails); without one, from the labels.
    static Result<std::optional<MessageType>> messageTypeFromData(const json::Json& record);
    // `voicememo` before `prerecorded`; none without either label.
    static std::optional<MessageType> messageTypeFromLabel(const QStringList& labelIds);
    // "reactionSummary" as a list of reaction maps, or as the older map whose
    // "top_user_reactions" must be such a list; anything else gives no reactions.
    static Result<QList<UserReaction>> reactionSummaryFromData(const json::Json& record);
};

} // namespace ondrel
