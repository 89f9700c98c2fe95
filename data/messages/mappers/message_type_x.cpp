#include "data/messages/mappers/message_type_x.h"

namespace ondrel {

std::optional<MessageType> MessageTypeX::toMessageType(second_api_client::MessageV2Type type)
{
    switch (type) {
    case second_api_client::MessageV2Type::channel:
        return MessageType::channel;
    case second_api_client::MessageV2Type::prerecorded:
        return MessageType::prerecorded;
    case second_api_client::MessageV2Type::stored:
        return MessageType::stored;
    case second_api_client::MessageV2Type::voicememo:
        return MessageType::voicememo;
    case second_api_client::MessageV2Type::welcome:
        return MessageType::welcome;
    case second_api_client::MessageV2Type::swaggerGeneratedUnknown:
        break;
    }
    return std::nullopt;
}

std::optional<MessageType> MessageTypeX::toMessageType(api_client::MessageType type)
{
    switch (type) {
    case api_client::MessageType::channel:
        return MessageType::channel;
    case api_client::MessageType::prerecorded:
        return MessageType::prerecorded;
    case api_client::MessageType::stored:
        return MessageType::stored;
    case api_client::MessageType::voicememo:
        return MessageType::voicememo;
    case api_client::MessageType::welcome:
        return MessageType::welcome;
    case api_client::MessageType::unknownDefaultOpenApi:
        break;
    }
    return std::nullopt;
}

} // namespace ondrel
