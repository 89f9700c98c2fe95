#pragma once

#include "domain/conversations/conversation_enums.h"

#include <QString>

namespace ondrel {

// The setting's label in the current language.
QString conversationVisibilityLabel(ConversationVisibility visibility);

} // namespace ondrel
