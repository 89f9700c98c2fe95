#pragma once

#include "domain/core/result.h"
#include "domain/messages/message_interaction.h"

namespace ondrel {

namespace second_api_client {
class MessageAndInteractionData;
}

class MessageInteractionMapper
{
public:
    // The message of the answer and one interaction per user, in the answer's order, each about
    // the message that was asked for (not an id of the answer); no name, not listening. Fails
    // when the message cannot be read.
    static Result<MessageInteractionData>
    fromSwaggerMessageInteraction(const QString& messageId,
                                  const second_api_client::MessageAndInteractionData& answer);
};

} // namespace ondrel
