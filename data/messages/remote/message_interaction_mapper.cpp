#include "data/messages/remote/message_interaction_mapper.h"

#include "data/messages/mappers/message_mapper.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_interaction.h"
#include "second_api_client/models/message_v2.h"

namespace ondrel {

Result<MessageInteractionData> MessageInteractionMapper::fromSwaggerMessageInteraction(
    const QString& messageId, const second_api_client::MessageAndInteractionData& answer)
{
    Result<Message> message = MessageMapper::fromSwaggerMessage(answer.message());
    if (!message) {
        return failure(message.error());
    }
    MessageInteractionData data{.message = std::move(*message)};
    for (const second_api_client::MessageInteraction& wire : answer.interactions()) {
        QStringList reactions;
        for (const QString& reaction : wire.reactionIds()) {
            reactions.append(reaction);
        }
        data.interactions.append({.messageId = messageId,
                                  .userId = wire.userId(),
                                  .heardMs = wire.heardMs(),
                                  .isNotified = wire.isNotified(),
                                  .reactionIds = std::move(reactions),
                                  .name = std::nullopt,
                                  .isListening = false});
    }
    return data;
}

} // namespace ondrel
