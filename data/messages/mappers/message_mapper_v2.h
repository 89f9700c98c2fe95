#pragma once

#include "api_client/src/model/message_status.h"
#include "api_client/wire/wire_types.h"
#include "data/messages/mappers/message_content_collapse.h"
#include "data/messages/mappers/wire_message_parts.h"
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
    // A reaction summary of any of the first client's message versions (they name its parts
    // alike): its "top_user_emojis" groups when present, else its "top_user_reactions".
    template <class Summary> static QList<UserReaction> reactionsOfSummary(const Summary& summary);
    // One reaction per user of each emoji group, in order; without groups, the fallback's list.
    // Present but empty groups give no reactions.
    static QList<UserReaction>
    reactionsPreferringEmojis(const std::optional<QList<EmojiGroup>>& groups,
                              const std::function<QList<UserReaction>()>& fallback);
    // One attachment without its message and conversation; none when its kind has no domain
    // counterpart.
    static std::optional<Attachment> fromSwaggerAttachment(const api_client::Attachment& wire);
    // Those that map, in order, each with the message and conversation.
    static QList<Attachment>
    fromSwaggerAttachments(const wire::List<api_client::Attachment>& attachments,
                           const std::optional<QString>& conversationId, const QString& messageId);
    static QList<UsersNotAllowedReceiveNotifications>
    fromSwaggerUsersNotAllowedReceiveNotifications(
        const std::optional<wire::List<api_client::UsersNotAllowedReceiveNotifications>>& users);
};

template <class Summary>
QList<UserReaction> MessageMapperV2::reactionsOfSummary(const Summary& summary)
{
    std::optional<QList<EmojiGroup>> groups;
    if (const auto emojis = summary.topUserEmojis()) {
        groups.emplace();
        for (const auto& emoji : *emojis) {
            groups->append(
                EmojiGroup{.reaction = emoji.reaction(), .userIds = wireTexts(emoji.userIds())});
        }
    }
    return reactionsPreferringEmojis(
        groups, [&summary] { return wireUserReactions(summary.topUserReactions()); });
}

class MessageStatusExtensions
{
public:
    // "initializing" reads as `inprogress`; the unknown value as `kUnknownServerStatus`.
    static MessageStatus fromSwaggerMessageV2Status(api_client::MessageStatus status);
};

} // namespace ondrel
