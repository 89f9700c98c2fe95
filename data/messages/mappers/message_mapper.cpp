#include "data/messages/mappers/message_mapper.h"

#include "data/messages/mappers/remote_attachment_types.h"
#include "data/messages/mappers/unknown_server_status.h"
#include "data/messages/mappers/wire_message_v2.h"
#include "second_api_client/models/message_v2.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

namespace sac = second_api_client;

TextEntryKind textKindOf(sac::TextModelType type)
{
    switch (type) {
    case sac::TextModelType::transcriptWithTimecode:
        return TextEntryKind::transcriptWithTimecode;
    case sac::TextModelType::summary:
        return TextEntryKind::summary;
    case sac::TextModelType::topic:
        return TextEntryKind::topic;
    case sac::TextModelType::bulletList:
        return TextEntryKind::bulletList;
    case sac::TextModelType::transcript:
    case sac::TextModelType::swaggerGeneratedUnknown:
        break;
    }
    return TextEntryKind::transcript;
}

CaughtUpStatus secondClientCaughtUp(sac::MessageV2UsersCaughtUp caughtUp)
{
    switch (caughtUp) {
    case sac::MessageV2UsersCaughtUp::all:
        return CaughtUpStatus::all;
    case sac::MessageV2UsersCaughtUp::some:
        return CaughtUpStatus::some;
    case sac::MessageV2UsersCaughtUp::none:
    case sac::MessageV2UsersCaughtUp::swaggerGeneratedUnknown:
        break;
    }
    return CaughtUpStatus::none;
}

ServerAttachmentStatus rawAttachmentStatus(const nlohmann::ordered_json* raw)
{
    if (!raw || !raw->is_string()) {
        return ServerAttachmentStatus::uploaded;
    }
    const QString text = json::toQString(*raw);
    if (text == QLatin1String("Initializing")) {
        return ServerAttachmentStatus::initializing;
    }
    if (text == QLatin1String("Uploading")) {
        return ServerAttachmentStatus::uploading;
    }
    if (text == QLatin1String("Failed")) {
        return ServerAttachmentStatus::failed;
    }
    return ServerAttachmentStatus::uploaded;
}

const nlohmann::ordered_json* member(const wire::WireResult<nlohmann::ordered_json>& json,
                                     const char* key)
{
    if (!json || !json->is_object()) {
        return nullptr;
    }
    const auto it = json->find(key);
    return it == json->end() ? nullptr : &*it;
}

} // namespace

Result<Message> MessageMapper::fromSwaggerMessage(const sac::MessageV2& wire)
{
    return wireMessageV2<MessageMapper>(
        wire, WireMessageV2Parts{
                  .status = MessageStatusExtensionsSwagger::toMessageStatus(wire.status()),
                  .reactionSummary = wireUserReactions(wire.reactionSummary().topUserReactions()),
                  .name = wire.name(),
                  .caughtUpStatus = secondClientCaughtUp(wire.usersCaughtUp()),
                  .taggedUserIds = {},
              });
}

Result<QList<Message>>
MessageMapper::fromSwaggerMessageList(const wire::List<sac::MessageV2>& messages)
{
    QList<Message> mapped;
    mapped.reserve(messages.size());
    for (const sac::MessageV2& message : messages) {
        Result<Message> one = fromSwaggerMessage(message);
        if (!one) {
            return failure(one.error());
        }
        mapped.append(std::move(*one));
    }
    return mapped;
}

QList<TextEntry> MessageMapper::textEntriesFromSwagger(const wire::List<sac::TextModel>& texts)
{
    return wireTextEntries(texts, textKindOf);
}

QList<AudioEntry> MessageMapper::audioEntriesFromSwagger(const wire::List<sac::AudioModelV2>& audio)
{
    QList<AudioEntry> entries;
    entries.reserve(audio.size());
    for (const sac::AudioModelV2& model : audio) {
        QList<double> waveform;
        for (double level : model.waveformPercentages()) {
            waveform.append(level);
        }
        entries.append(AudioEntry{.url = model.url(),
                                  .format = model.extension(),
                                  .streaming = model.streaming(),
                                  .languageId = model.language(),
                                  .durationMs = wholeNumberOf(model.durationMs()),
                                  .waveformPercentages = std::move(waveform),
                                  .isOriginalAudio = model.isOriginalAudio()});
    }
    return entries;
}

QList<Attachment>
MessageMapper::fromSwaggerAttachments(const wire::List<sac::Attachment>& attachments,
                                      const std::optional<QString>& conversationId,
                                      const QString& messageId)
{
    QList<Attachment> mapped;
    for (const sac::Attachment& wire : attachments) {
        const std::optional<AttachmentType> type =
            AttachmentTypeExtensions::fromSwagger(wire.type(), wire.link());
        if (!type) {
            continue;
        }
        // The status and the percentage are read from the codec's JSON form, so they come along
        // the day the model carries them; today that form has neither.
        const wire::WireResult<nlohmann::ordered_json> json = wire.toJson();
        const ServerAttachmentStatus serverStatus = rawAttachmentStatus(member(json, "status"));
        const nlohmann::ordered_json* percent = member(json, "percent_complete");
        const std::optional<sac::LatLon> location = wire.location();
        mapped.append(Attachment{
            .link = wire.link(),
            .guid = wire.id(),
            .filename = wire.filename(),
            .mimeType = wire.mimeType(),
            .longitude = location ? std::optional(location->longitude()) : std::nullopt,
            .latitude = location ? std::optional(location->latitude()) : std::nullopt,
            .type = *type,
            .status = attachmentStatusFromServerStatus(serverStatus),
            .serverStatus = serverStatus,
            .messageGuid = messageId,
            .channelGuid = conversationId,
            .creatorId = wire.creatorId(),
            .createdAt = wire.createdAt(),
            .percentComplete = percent && percent->is_number()
                                   ? std::optional(percent->get<double>())
                                   : std::nullopt,
            .lengthInBytes = wire.lengthInBytes()
                                 ? std::optional(wholeNumberOf(*wire.lengthInBytes()))
                                 : std::nullopt,
        });
    }
    return mapped;
}

QList<UsersNotAllowedReceiveNotifications>
MessageMapper::fromSwaggerUsersNotAllowedReceiveNotifications(
    const wire::List<sac::UsersNotAllowedReceiveNotifications>& users)
{
    QList<UsersNotAllowedReceiveNotifications> mapped;
    for (const sac::UsersNotAllowedReceiveNotifications& user : users) {
        mapped.append(
            UsersNotAllowedReceiveNotifications{.userId = user.userId(), .phone = user.phone()});
    }
    return mapped;
}

sac::MessageV2Status MessageStatusExtensionsSwagger::fromName(const QString& name)
{
    static const std::pair<const char*, sac::MessageV2Status> kNames[] = {
        {"initializing", sac::MessageV2Status::initializing},
        {"inprogress", sac::MessageV2Status::inprogress},
        {"processing", sac::MessageV2Status::processing},
        {"scheduled", sac::MessageV2Status::scheduled},
        {"active", sac::MessageV2Status::active},
        {"deleted", sac::MessageV2Status::deleted},
        {"canceled", sac::MessageV2Status::canceled},
        {"offline", sac::MessageV2Status::offline},
        {"paused", sac::MessageV2Status::paused},
        {"failed", sac::MessageV2Status::failed},
        {"accountDeleted", sac::MessageV2Status::accountDeleted},
    };
    for (const auto& [text, status] : kNames) {
        if (name == QLatin1String(text)) {
            return status;
        }
    }
    return sac::MessageV2Status::swaggerGeneratedUnknown;
}

MessageStatus MessageStatusExtensionsSwagger::toMessageStatus(sac::MessageV2Status status)
{
    switch (status) {
    case sac::MessageV2Status::offline:
        return MessageStatus::offline;
    case sac::MessageV2Status::paused:
        return MessageStatus::paused;
    case sac::MessageV2Status::processing:
        return MessageStatus::processing;
    case sac::MessageV2Status::scheduled:
        return MessageStatus::scheduled;
    case sac::MessageV2Status::active:
        return MessageStatus::active;
    case sac::MessageV2Status::deleted:
        return MessageStatus::deleted;
    case sac::MessageV2Status::accountDeleted:
        return MessageStatus::accountDeleted;
    case sac::MessageV2Status::initializing:
    case sac::MessageV2Status::inprogress:
        return MessageStatus::inprogress;
    case sac::MessageV2Status::canceled:
        return MessageStatus::canceled;
    case sac::MessageV2Status::failed:
        return MessageStatus::failed;
    case sac::MessageV2Status::swaggerGeneratedUnknown:
        break;
    }
    return kUnknownServerStatus;
}

} // namespace ondrel
