#pragma once

#include "domain/messages/message_result.h"

namespace ondrel {

// Builds the rendition that message cards, previews, the player and search results show.
class GetTranslatedMessageInfo
{
public:
    struct Params
    {
        std::optional<Message> message = {};
        // Used when there is no message.
        std::optional<SharedMessage> sharedMessage = {};
        // The message read in another language.
        std::optional<MessageLanguageTranscript> override = {};
        // Accepted; the rendition does not depend on it.
        std::optional<QString> specificLanguageId = {};
    };

    // Fails when neither a message nor a shared message is given.
    Result<TranslatedMessageInfo> call(const Params& params) const;
};

} // namespace ondrel
