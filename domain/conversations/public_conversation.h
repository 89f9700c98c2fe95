#pragma once

#include "domain/attachments/attachment.h"
#include "domain/conversations/channel.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// What a visitor sees of a conversation behind a public link.
struct PublicConversation
{
    // The conversation itself, when the visitor may see it.
    std::optional<Channel> channel = {};
    std::optional<QString> channelName = {};
    QString workspaceName = {};
    // `public_` when the service gives none.
    ConversationVisibility visibility = ConversationVisibility::public_;
    QList<Collaborator> users = {};
    QList<Attachment> attachments = {};
    std::optional<QString> workspaceImageUrl = {};
    // `unknown` when none matches.
    Role workspaceRole = Role::unknown;
    ConversationType channelType = ConversationType::namedConversation;
    // The meeting spans; they take no part in equality.
    QList<Meeting> spans = {};
    std::optional<QString> description = {};
    std::optional<DateTime> createdAt = {};
    std::optional<QString> channelImageUrl = {};

    bool operator==(const PublicConversation& other) const;
};

} // namespace ondrel
