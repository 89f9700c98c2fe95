#include "app/conversations/conversation_visibility_label.h"

#include "domain/core/string_extensions.h"

namespace ondrel {

QString conversationVisibilityLabel(ConversationVisibility visibility)
{
    switch (visibility) {
    case ConversationVisibility::public_:
        return tr(QStringLiteral("share_a_link_settings"));
    case ConversationVisibility::private_:
        return tr(QStringLiteral("only_specific_people_settings"));
    case ConversationVisibility::workspace:
        return tr(QStringLiteral("only_workspace_members"));
    }
    return {};
}

} // namespace ondrel
