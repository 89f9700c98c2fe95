#pragma once

#include "api_client/src/model/message_type.h"
#include "domain/messages/message_enums.h"
#include "second_api_client/models/message_v2_type.h"

namespace ondrel {

// Both clients' message types in the domain's terms; none for a type the client does not know
// (the mappers then go by the labels).
class MessageTypeX
{
public:
    static std::optional<MessageType> toMessageType(second_api_client::MessageV2Type type);
    static std::optional<MessageType> toMessageType(api_client::MessageType type);
};

} // namespace ondrel
