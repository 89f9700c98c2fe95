#pragma once

#include "domain/contacts/conversation_invite.h"
#include "domain/conversations/conversation_enums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// What the creation screens hand to the create-conversation use case. It has no value equality.
struct NewConversationParams
{
    ConversationType type = ConversationType::namedConversation;
    QList<ConversationInvite> invites = {};
    // "personal" for a direct message made outside any workspace.
    QString workspaceId = {};
    std::optional<QString> name = {};
    // Trimmed.
    std::optional<QString> description = {};
    std::optional<QByteArray> image = {};
    bool isListenOnly = false;
    ConversationVisibility visibility = ConversationVisibility::private_;
};

} // namespace ondrel
