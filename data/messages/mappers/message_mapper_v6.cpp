#include "data/messages/mappers/message_mapper_v6.h"

#include "api_client/src/model/message_v6.h"
#include "data/messages/local_data_sources/local_message_migration_helper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "data/messages/mappers/message_type_x.h"
#include "data/messages/mappers/remote_attachment_types.h"
#include "data/messages/mappers/wire_message_parts.h"
#include "data/preferences/document_store/waveform_codec.h"

namespace ondrel {

namespace {

namespace ac = api_client;

std::optional<CaughtUpStatus> caughtUpOfV6(const std::optional<ac::MessageCaughtUpStatus>& caughtUp)
{
    if (!caughtUp) {
        return std::nullopt;
    }
    switch (*caughtUp) {
    case ac::MessageCaughtUpStatus::all:
        return CaughtUpStatus::all;
    case ac::MessageCaughtUpStatus::some:
        return CaughtUpStatus::some;
    case ac::MessageCaughtUpStatus::none:
        return CaughtUpStatus::none;
    case ac::MessageCaughtUpStatus::unknownDefaultOpenApi:
        break;
    }
    return std::nullopt;
}

AudioDelivery deliveryOfV6(ac::AudioDelivery delivery,
                           const std::optional<ac::MessageContentV6>& content)
{
    switch (delivery) {
    case ac::AudioDelivery::recording:
        return AudioDelivery::recording;
    case ac::AudioDelivery::streaming:
        return AudioDelivery::streaming;
    case ac::AudioDelivery::unknownDefaultOpenApi:
        break;
    }
    return content && content->streamingUrl() ? AudioDelivery::streaming : AudioDelivery::recording;
}

QList<UserReaction> reactionsOfV6(const std::optional<ac::ReactionSummaryV6>& summary)
{
    return summary ? MessageMapperV2::reactionsOfSummary(*summary) : QList<UserReaction>{};
}

QList<UsersNotAllowedReceiveNotifications>
usersNotAllowedOfV6(const std::optional<wire::List<ac::UserNotAllowedReceiveNotification>>& users)
{
    QList<UsersNotAllowedReceiveNotifications> mapped;
    if (users) {
        for (const ac::UserNotAllowedReceiveNotification& user : *users) {
            mapped.append(UsersNotAllowedReceiveNotifications{
                .userId = user.userId(), .phone = user.phone().value_or(QString())});
        }
    }
    return mapped;
}

} // namespace

const DateTime& MessageMapperV6::neverHeard()
{
    static const DateTime epoch = DateTime::fromMillisecondsSinceEpoch(0, true);
    return epoch;
}

Message MessageMapperV6::fromV6Message(const ac::MessageV6& wire)
{
    const std::optional<ac::MessageContentV6> content = wire.content();
    const qint64 heardMs = wholeNumberOf(wire.heardMs(), 0);
    const QStringList labelIds = wireTexts(wire.labelIds());
    std::optional<MessageType> type = MessageTypeX::toMessageType(wire.type());
    if (!type) {
        type = LocalMessageMigrationHelper::messageTypeFromLabel(labelIds);
    }
    const std::optional<bool> notify = wire.notify();
    const std::optional<QString> conversationId = wire.conversationId();
    Message m{
        .messageId = wire.id(),
        .creatorId = wire.creatorId(),
        .messageTs = wire.createdAt().millisecondsSinceEpoch(),
        .lastUpdatedAt = wire.updatedAt(),
        .durationMs = content ? wholeNumberOf(content->durationMs(), 0) : 0,
        .workspaceGuid = wire.workspaceId(),
        .conversationId = conversationId,
        .serverHeardMs = heardMs,
        .clientHeardMs = heardMs,
        .notify = notify.value_or(false),
        .status = MessageStatusExtensions::fromSwaggerMessageV2Status(wire.status()),
        .audioDelivery = deliveryOfV6(wire.audioDelivery(), content),
        .parentMessageId =
            wire.threadId() == wire.id() ? std::nullopt : std::optional(wire.threadId()),
        .reactionSummary = reactionsOfV6(wire.reactionSummary()),
        .utmData = wireUtmData(wire.utmData()),
        .attachments = fromV6Attachments(wire.attachments(), conversationId, wire.id()),
        .notes = wire.notes(),
        .name = wire.nameValue(),
        .deletedAt = wire.deletedAt(),
        .isTextMessage = isTextMessage(wire.kind(), content),
        .audio = audioFromContent(content),
        .transcript = content ? content->transcript() : std::nullopt,
        .timeCodes = rawTimeCodes(content ? content->timeCodes() : std::nullopt),
        .aiSummary = content ? content->aiSummary() : std::nullopt,
        .language = content ? content->language() : std::nullopt,
        .availableLanguages = wireTexts(wire.availableLanguages()),
        .isOriginalLanguage = content ? content->isOriginalLanguage().value_or(true) : true,
        .labelIds = labelIds,
        .sourceMessageId = wire.sourceMessageId(),
        .usersNotAllowedReceiveNotifications =
            usersNotAllowedOfV6(wire.usersNotAllowedToReceiveNotifications()),
        .caughtUpStatus = caughtUpOfV6(wire.usersCaughtUp()),
        .forwardId = wire.shareLinkId(),
        .lastHeardAt = wire.lastHeardUpdate().value_or(neverHeard()),
        .channelSequence = wholeNumberOf(wire.conversationSequence(), 0),
        .clientUpdatedAt = wire.updatedAt(),
        .folderId = wire.folderId(),
        .type = type,
        .taggedUserIds = wireTexts(wire.taggedUserIds()),
        .clientId = wire.idempotencyKey(),
        .wordCloud = std::nullopt,
        .wordCloudIsTopic = false,
        // A read without "notify" does not carry the signed-in user's state of the message.
        .hasUserState = notify.has_value(),
    };
    return m;
}

QList<Message> MessageMapperV6::fromV6MessageList(const wire::List<ac::MessageV6>& messages)
{
    QList<Message> mapped;
    mapped.reserve(messages.size());
    for (const ac::MessageV6& message : messages) {
        mapped.append(fromV6Message(message));
    }
    return mapped;
}

MessageLanguageTranscript MessageMapperV6::languageTranscriptFromV6(const ac::MessageV6& wire)
{
    const std::optional<ac::MessageContentV6> content = wire.content();
    if (!content) {
        return MessageLanguageTranscript{};
    }
    return MessageLanguageTranscript{
        .language = content->language().value_or(QString()),
        .transcript = content->transcript(),
        .rawTimeCodes = rawTimeCodes(content->timeCodes()),
        .aiSummary = content->aiSummary(),
        .isOriginalLanguage = content->isOriginalLanguage().value_or(false),
        .audio = audioFromContent(content),
    };
}

bool MessageMapperV6::isTextMessage(ac::MessageKind kind,
                                    const std::optional<ac::MessageContentV6>& content)
{
    if (kind == ac::MessageKind::text) {
        return true;
    }
    if (kind == ac::MessageKind::audio || !content) {
        return false;
    }
    if (content->url() || content->streamingUrl()) {
        return false;
    }
    const std::optional<QString> transcript = content->transcript();
    return transcript && !transcript->isEmpty();
}

std::optional<MessageAudio>
MessageMapperV6::audioFromContent(const std::optional<ac::MessageContentV6>& content)
{
    if (!content || (!content->url() && !content->streamingUrl())) {
        return std::nullopt;
    }
    const std::optional<QString> url = content->url();
    const std::vector<double> levels = WaveformCodec::downsample(
        WaveformCodec::decode(content->waveformPercentage().value_or(QString())));
    std::optional<QString> format;
    if (url) {
        // After the last "." of the whole address, query included.
        format = url->mid(url->lastIndexOf(QLatin1Char('.')) + 1);
    }
    return MessageAudio{.id = content->id(),
                        .url = url,
                        .streamingUrl = content->streamingUrl(),
                        .durationMs = wholeNumberOf(content->durationMs(), 0),
                        .waveformPercentages = QList<double>(levels.begin(), levels.end()),
                        .format = format};
}

QList<TranscriptionTimeCodes>
MessageMapperV6::rawTimeCodes(const std::optional<wire::List<ac::MessageTimeCode>>& timeCodes)
{
    QList<TranscriptionTimeCodes> codes;
    if (timeCodes) {
        for (const ac::MessageTimeCode& code : *timeCodes) {
            codes.append(TranscriptionTimeCodes{.words = code.t(),
                                                .startMs = wholeNumberOf(code.s()),
                                                .endMs = wholeNumberOf(code.e())});
        }
    }
    return codes;
}

std::optional<QList<Attachment>>
MessageMapperV6::fromV6Attachments(const std::optional<wire::List<ac::AttachmentV6>>& attachments,
                                   const std::optional<QString>& conversationId,
                                   const QString& messageId)
{
    if (!attachments) {
        return std::nullopt;
    }
    QList<Attachment> mapped;
    for (const ac::AttachmentV6& wire : *attachments) {
        const std::optional<AttachmentType> type =
            AttachmentTypeExtensionsV2::fromSwagger(wire.type(), wire.url());
        if (!type) {
            continue;
        }
        const ServerAttachmentStatus serverStatus =
            ServerAttachmentStatusExtensions::fromSwaggerV2(wire.status());
        const std::optional<wire::Number> percent = wire.percentComplete();
        const std::optional<wire::Number> length = wire.lengthInBytes();
        mapped.append(Attachment{
            .link = wire.url(),
            .guid = wire.id(),
            .filename = wire.filename(),
            .mimeType = wire.mimeType(),
            .longitude = wire.longitude(),
            .latitude = wire.latitude(),
            .type = *type,
            .status = attachmentStatusFromServerStatus(serverStatus),
            .serverStatus = serverStatus,
            .messageGuid = messageId,
            .channelGuid = conversationId,
            .creatorId = wire.creatorId(),
            .createdAt = wire.createdAt(),
            .percentComplete = percent ? std::optional(percent->toDouble()) : std::nullopt,
            .clientId = wire.idempotencyKey(),
            .lengthInBytes = length ? std::optional(length->toInteger()) : std::nullopt,
        });
    }
    if (mapped.isEmpty()) {
        return std::nullopt;
    }
    return mapped;
}

} // namespace ondrel
