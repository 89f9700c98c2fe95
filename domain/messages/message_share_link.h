#pragma once

#include "domain/messages/message.h"

namespace ondrel {

// The enums of share links with the texts the service uses; any other text read is `unknown`.
enum class ShareLinkAccessType { public_, specified, forward, unknown };
inline constexpr EnumTable<ShareLinkAccessType, 3> kShareLinkAccessTypeTexts{{
    {ShareLinkAccessType::public_, "public"},
    {ShareLinkAccessType::specified, "specified"},
    {ShareLinkAccessType::forward, "forward"},
}};
ShareLinkAccessType shareLinkAccessTypeFromText(QStringView text);

enum class ShareLinkSpecifiedAccessType { channel, workspace, workspaceGroup, user, unknown };
inline constexpr EnumTable<ShareLinkSpecifiedAccessType, 4> kShareLinkSpecifiedAccessTypeTexts{{
    {ShareLinkSpecifiedAccessType::channel, "channel"},
    {ShareLinkSpecifiedAccessType::workspace, "workspace"},
    {ShareLinkSpecifiedAccessType::workspaceGroup, "workspaceGroup"},
    {ShareLinkSpecifiedAccessType::user, "user"},
}};
ShareLinkSpecifiedAccessType shareLinkSpecifiedAccessTypeFromText(QStringView text);

enum class ShareLinkShareType { link, forward, unknown };
inline constexpr EnumTable<ShareLinkShareType, 2> kShareLinkShareTypeTexts{{
    {ShareLinkShareType::link, "link"},
    {ShareLinkShareType::forward, "forward"},
}};
ShareLinkShareType shareLinkShareTypeFromText(QStringView text);

// Written "shared" or "privateOnly"; "private_only" is read too.
enum class ShareLinkReplyType { shared, privateOnly, unknown };
inline constexpr EnumTable<ShareLinkReplyType, 2> kShareLinkReplyTypeTexts{{
    {ShareLinkReplyType::shared, "shared"},
    {ShareLinkReplyType::privateOnly, "privateOnly"},
}};
ShareLinkReplyType shareLinkReplyTypeFromText(QStringView text);

// Who may open a link besides the public.
struct ShareLinkSpecifiedAccess
{
    ShareLinkSpecifiedAccessType type = ShareLinkSpecifiedAccessType::unknown;
    // Conversation, workspace, workspace-group or user ids.
    QStringList ids = {};

    bool operator==(const ShareLinkSpecifiedAccess&) const = default;
};

// A message published through a link for people who are not members.
struct MessageShareLink
{
    QString id = {};
    QString createdBy = {};
    QString channelId = {};
    QString messageId = {};
    DateTime createdAt = {};
    DateTime lastUpdatedAt = {};
    std::optional<DateTime> endAccessAt = {};
    std::optional<DateTime> revokedAt = {};
    std::optional<QString> revokedBy = {};
    ShareLinkShareType shareType = ShareLinkShareType::unknown;
    ShareLinkAccessType accessType = ShareLinkAccessType::unknown;
    QList<ShareLinkSpecifiedAccess> specifiedAccess = {};
    // The shared message when the service sent it.
    std::optional<Message> message = {};
    // The viewer may also open the conversation.
    bool hasChannelAccess = false;
    ShareLinkReplyType replyType = ShareLinkReplyType::unknown;
    // The conversation in which the viewer replies to the link.
    std::optional<QString> replyConversationId = {};

    // Takes a new reply conversation and keeps everything else.
    MessageShareLink copyWith(std::optional<Wrapped<QString>> newReplyConversationId) const
    {
        MessageShareLink copy = *this;
        copy.replyConversationId = pick(newReplyConversationId, replyConversationId);
        return copy;
    }
    bool allowsSharedReplies() const { return replyType == ShareLinkReplyType::shared; }

    bool operator==(const MessageShareLink&) const = default;
};

} // namespace ondrel
