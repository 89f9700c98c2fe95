#include "second_api_client/models/conversation_settings_state.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ConversationSettingsState)
}
