#include "second_api_client/models/conversation_settings.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ConversationSettings)

ConversationSettingsState conversationSettingsStateOf(const ConversationSettings& settings)
{
    const std::optional<wire::JsonValue> state = settings.state();
    if (!state) {
        return ConversationSettingsState::swaggerGeneratedUnknown;
    }
    return transfer::enumFromJson<ConversationSettingsState>(state->get());
}

ConversationSettings withConversationSettingsState(const ConversationSettings& settings,
                                                   ConversationSettingsState state)
{
    const std::optional<QString> text = transfer::wireTextOf(state);
    if (!text) {
        return settings;
    }
    ConversationSettingsBuilder builder;
    builder.replaceRecord(settings.wireRef());
    builder.state(wire::JsonValue(nlohmann::ordered_json(text->toStdString())));
    // Every other field came from a built object, so the build cannot fail.
    return *builder.build();
}

} // namespace ondrel::second_api_client
