#include "api_client/src/model/conversation_settings_state_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(ConversationSettingsStateEnum)
} // namespace ondrel::api_client
