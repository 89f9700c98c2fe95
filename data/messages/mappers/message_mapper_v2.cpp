#include "data/messages/mappers/message_mapper_v2.h"

#include "api_client/src/model/message_v2.h"
#include "data/messages/mappers/remote_attachment_types.h"
#include "data/messages/mappers/unknown_server_status.h"
#include "data/messages/mappers/wire_message_v2.h"
#include "data/preferences/document_store/waveform_codec.h"

namespace ondrel {

namespace {

namespace ac = api_client;

TextEntryKind firstClientTextKind(ac::TextModelType type)
{
    switch (type) {
    case ac::TextModelType::transcriptWithTimecode:
        return TextEntryKind::transcriptWithTimecode;
    case ac::TextModelType::summary:
        return TextEntryKind::summary;
    case ac::TextModelType::topic:
        return TextEntryKind::topic;
    case ac::TextModelType::bulletList:
        return TextEntryKind::bulletList;
    case ac::TextModelType::transcript:
    case ac::TextModelType::unknownDefaultOpenApi:
        break;
    }
    return TextEntryKind::transcript;
}

CaughtUpStatus firstClientCaughtUp(ac::CaughtUpStatus caughtUp)
{
    switch (caughtUp) {
    case ac::CaughtUpStatus::all:
        return CaughtUpStatus::all;
    case ac::CaughtUpStatus::some:
        return CaughtUpStatus::some;
    case ac::CaughtUpStatus::none:
    case ac::CaughtUpStatus::unknownDefaultOpenApi:
        break;
    }
    return CaughtUpStatus::none;
}

} // namespace

Result<Message> MessageMapperV2::fromSwaggerMessage(const ac::MessageV2& wire)
{
    return wireMessageV2<MessageMapperV2>(
        wire, WireMessageV2Parts{
                  .status = MessageStatusExtensions::fromSwaggerMessageV2Status(wire.status()),
                  .reactionSummary = fromSwaggerReactionSummary(wire.reactionSummary()),
                  // The answer names the message; keeping it spares a stored copy without its
                  // name until the next read.
                  .name = wire.nameValue(),
                  .caughtUpStatus = firstClientCaughtUp(wire.usersCaughtUp()),
                  .taggedUserIds = wireTexts(wire.taggedUserIds()),
              });
}

QList<TextEntry> MessageMapperV2::textEntriesFromSwagger(const wire::List<ac::TextModel>& texts)
{
    return wireTextEntries(texts, firstClientTextKind);
}

QList<AudioEntry>
MessageMapperV2::audioEntriesFromSwagger(const wire::List<ac::AudioModelV2>& audio)
{
    QList<AudioEntry> entries;
    entries.reserve(audio.size());
    for (const ac::AudioModelV2& model : audio) {
        std::vector<double> levels;
        levels.reserve(static_cast<std::size_t>(model.waveformPercentages().size()));
        for (const wire::Number& level : model.waveformPercentages()) {
            levels.push_back(level.toDouble());
        }
        const std::vector<double> sampled = WaveformCodec::downsample(levels);
        entries.append(
            AudioEntry{.url = model.url(),
                       .format = model.extension(),
                       .streaming = model.streaming(),
                       .languageId = model.language(),
                       .durationMs = wholeNumberOf(model.durationMs()),
                       .waveformPercentages = QList<double>(sampled.begin(), sampled.end()),
                       .isOriginalAudio = model.isOriginalAudio()});
    }
    return entries;
}

QList<UserReaction> MessageMapperV2::fromSwaggerReactionSummary(const ac::ReactionSummary& summary)
{
    return reactionsOfSummary(summary);
}

QList<UserReaction>
MessageMapperV2::reactionsPreferringEmojis(const std::optional<QList<EmojiGroup>>& groups,
                                           const std::function<QList<UserReaction>()>& fallback)
{
    if (!groups) {
        return fallback();
    }
    QList<UserReaction> reactions;
    for (const EmojiGroup& group : *groups) {
        for (const QString& userId : group.userIds) {
            reactions.append(UserReaction{.reactionId = group.reaction, .userId = userId});
        }
    }
    return reactions;
}

std::optional<Attachment> MessageMapperV2::fromSwaggerAttachment(const ac::Attachment& wire)
{
    const std::optional<AttachmentType> type =
        AttachmentTypeExtensionsV2::fromSwagger(wire.type(), wire.link());
    if (!type) {
        return std::nullopt;
    }
    const ServerAttachmentStatus serverStatus =
        ServerAttachmentStatusExtensions::fromSwaggerV2(wire.status());
    const std::optional<ac::LatLon> location = wire.location();
    const std::optional<wire::Number> percent = wire.percentComplete();
    const std::optional<wire::Number> length = wire.lengthInBytes();
    return Attachment{
        .link = wire.link(),
        .guid = wire.id(),
        .filename = wire.filename(),
        .mimeType = wire.mimeType(),
        .longitude = location ? std::optional(location->longitude()) : std::nullopt,
        .latitude = location ? std::optional(location->latitude()) : std::nullopt,
        .type = *type,
        .status = attachmentStatusFromServerStatus(serverStatus),
        .serverStatus = serverStatus,
        .creatorId = wire.creatorId(),
        .createdAt = wire.createdAt(),
        .percentComplete = percent ? std::optional(percent->toDouble()) : std::nullopt,
        .clientId = wire.clientId(),
        .lengthInBytes = length ? std::optional(length->toInteger()) : std::nullopt,
    };
}

QList<Attachment>
MessageMapperV2::fromSwaggerAttachments(const wire::List<ac::Attachment>& attachments,
                                        const std::optional<QString>& conversationId,
                                        const QString& messageId)
{
    QList<Attachment> mapped;
    for (const ac::Attachment& wire : attachments) {
        std::optional<Attachment> attachment = fromSwaggerAttachment(wire);
        if (!attachment) {
            continue;
        }
        attachment->messageGuid = messageId;
        attachment->channelGuid = conversationId;
        mapped.append(std::move(*attachment));
    }
    return mapped;
}

QList<UsersNotAllowedReceiveNotifications>
MessageMapperV2::fromSwaggerUsersNotAllowedReceiveNotifications(
    const std::optional<wire::List<ac::UsersNotAllowedReceiveNotifications>>& users)
{
    QList<UsersNotAllowedReceiveNotifications> mapped;
    if (users) {
        for (const ac::UsersNotAllowedReceiveNotifications& user : *users) {
            mapped.append(UsersNotAllowedReceiveNotifications{.userId = user.userId(),
                                                              .phone = user.phone()});
        }
    }
    return mapped;
}

MessageStatus MessageStatusExtensions::fromSwaggerMessageV2Status(ac::MessageStatus status)
{
    switch (status) {
    case ac::MessageStatus::initializing:
    case ac::MessageStatus::inprogress:
        return MessageStatus::inprogress;
    case ac::MessageStatus::processing:
        return MessageStatus::processing;
    case ac::MessageStatus::scheduled:
        return MessageStatus::scheduled;
    case ac::MessageStatus::active:
        return MessageStatus::active;
    case ac::MessageStatus::deleted:
        return MessageStatus::deleted;
    case ac::MessageStatus::canceled:
        return MessageStatus::canceled;
    case ac::MessageStatus::offline:
        return MessageStatus::offline;
    case ac::MessageStatus::paused:
        return MessageStatus::paused;
    case ac::MessageStatus::accountDeleted:
        return MessageStatus::accountDeleted;
    case ac::MessageStatus::failed:
        return MessageStatus::failed;
    case ac::MessageStatus::unknownDefaultOpenApi:
        break;
    }
    return kUnknownServerStatus;
}

} // namespace ondrel
