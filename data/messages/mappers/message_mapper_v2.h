#pragma once

#include "api_client/src/model/message_status.h"
#include "api_client/wire/wire_types.h"
#include "data/messages/mappers/message_content_collapse.h"
#include "domain/messages/message.h"

#include <functional>

namespace ondrel::api_client {
class Attachment;
class AudioModelV2;
class MessageV2;
class ReactionSummary;
class TextModel;
class UsersNotAllowedReceiveNotifications;
} // namespace ondrel::api_client

namespace ondrel {

// The first client's `MessageV2` answers (starting, completing and creating a message, share
// links) as `Message`s.
class MessageMapperV2
{
public:
    // Users who reacted with one emoji.
    struct EmojiGroup
    {
        QString reaction = {};
        QStringList userIds = {};
    };

    // Fails when the message names no workspace.
    static Result<Message> fromSwaggerMessage(const api_client::MessageV2& message);
    static QList<TextEntry> textEntriesFromSwagger(const wire::List<api_client::TextModel>& texts);
    // Waveforms are cut to at most 96 points.
    static QList<AudioEntry>
    audioEntriesFromSwagger(const wire::List<api_client::AudioModelV2>& audio);
    static QList<UserReaction>
    fromSwaggerReactionSummary(const api_client::ReactionSummary& summary);
    // One reaction per user of each emoji group, in order; without groups, the fallback's list.
    // Present but empty groups give no reactions.
    static QList<UserReaction>
    reactionsPreferringEmojis(const std::optional<QList<EmojiGroup>>& groups,
                              const std::function<QList<UserReaction>()>& fallback);
    static QList<Attachment>
    fromSwaggerAttachments(const wire::List<api_client::Attachment>& attachments,
                           const std::optional<QString>& conversationId, const QString& messageId);
    static QList<UsersNotAllowedReceiveNotifications>
    fromSwaggerUsersNotAllowedReceiveNotifications(
        const std::optional<wire::List<api_client::UsersNotAllowedReceiveNotifications>>& users);
};

class MessageStatusExtensions
{
public:
    // "initializing" reads as `inprogress`; the unknown value as `kUnknownServerStatus`.
    static MessageStatus fromSwaggerMessageV2Status(api_client::MessageStatus status);
};

} // namespace ondrel
