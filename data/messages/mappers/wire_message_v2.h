#pragma once

#include "data/messages/local_data_sources/local_message_migration_helper.h"
#include "data/messages/mappers/mapping_failure.h"
#include "data/messages/mappers/message_type_x.h"
#include "data/messages/mappers/wire_message_parts.h"
#include "domain/messages/message.h"

#include <type_traits>

namespace ondrel {

// What each client's `MessageV2` answer holds in a form of its own, read by that client's mapper.
struct WireMessageV2Parts
{
    MessageStatus status = MessageStatus::active;
    QList<UserReaction> reactionSummary = {};
    std::optional<QString> name = {};
    CaughtUpStatus caughtUpStatus = CaughtUpStatus::none;
    QStringList taggedUserIds = {};
};

// The message type of an answer that may leave it out.
template <class WireType>
std::optional<MessageType> wireMessageType(const std::optional<WireType>& type)
{
    return type ? MessageTypeX::toMessageType(*type) : std::nullopt;
}

template <class WireType> std::optional<MessageType> wireMessageType(WireType type)
{
    return MessageTypeX::toMessageType(type);
}

// A `MessageV2` answer of either client as a `Message`. Both clients' models name the shared
// fields alike; `Mapper` is the client's mapper (its audio, text, attachment and muted-user
// readers) and `own` what the client keeps in its own form. The first conversation is the
// message's; a message without a type of its own takes the one its labels imply. Fails when the
// message names no workspace.
template <class Mapper, class Model>
Result<Message> wireMessageV2(const Model& wire, WireMessageV2Parts own)
{
    const wire::List<QString> workspaces = wire.workspaceIds();
    if (workspaces.isEmpty()) {
        return failure(mappingFailure(QStringLiteral("Cannot map message %1").arg(wire.messageId()),
                                      QStringLiteral("\"workspace_ids\" is empty")));
    }
    const wire::List<QString> channels = wire.channelIds();
    const std::optional<QString> conversationId =
        channels.isEmpty() ? std::nullopt : std::optional(channels.at(0));
    const auto heard = wire.heardMs();
    const qint64 heardMs = heard ? wholeNumberOf(*heard) : 0;
    CollapsedContent content =
        MessageContentCollapse::collapse(Mapper::audioEntriesFromSwagger(wire.audioModels()),
                                         Mapper::textEntriesFromSwagger(wire.textModels()));
    const QStringList labelIds = wireTexts(wire.labelIds());
    std::optional<MessageType> type = wireMessageType(wire.type());
    if (!type) {
        type = LocalMessageMigrationHelper::messageTypeFromLabel(labelIds);
    }
    using Delivery = std::remove_cvref_t<decltype(wire.audioDelivery())>;
    Message m{
        .messageId = wire.messageId(),
        .creatorId = wire.creatorId(),
        .messageTs = wire.createdAt().millisecondsSinceEpoch(),
        .lastUpdatedAt = wire.lastUpdatedAt(),
        .durationMs = wholeNumberOf(wire.durationMs()),
        .workspaceGuid = workspaces.at(0),
        .conversationId = conversationId,
        .serverHeardMs = heardMs,
        .clientHeardMs = heardMs,
        .notify = wire.notify(),
        .status = own.status,
        .audioDelivery = wire.audioDelivery() == Delivery::recording ? AudioDelivery::recording
                                                                     : AudioDelivery::streaming,
        .parentMessageId = wire.parentMessageId(),
        .reactionSummary = std::move(own.reactionSummary),
        .utmData = wireUtmData(wire.utmData()),
        .attachments =
            Mapper::fromSwaggerAttachments(wire.attachments(), conversationId, wire.messageId()),
        .notes = wire.notes(),
        .name = std::move(own.name),
        .deletedAt = wire.deletedAt(),
        .isTextMessage = wire.isTextMessage(),
        .audio = std::move(content.audio),
        .transcript = std::move(content.transcript),
        .timeCodes = std::move(content.timeCodes),
        .aiSummary = std::move(content.aiSummary),
        .language = std::move(content.language),
        .availableLanguages = std::move(content.availableLanguages),
        .isOriginalLanguage = content.isOriginalLanguage,
        .labelIds = labelIds,
        .sourceMessageId = wire.sourceMessageId(),
        .usersNotAllowedReceiveNotifications =
            Mapper::fromSwaggerUsersNotAllowedReceiveNotifications(
                wire.usersNotAllowedToReceiveNotifications()),
        .caughtUpStatus = own.caughtUpStatus,
        .forwardId = wire.forwardId(),
        .lastHeardAt = wire.lastHeardAt(),
        .channelSequence = wholeNumberOf(wire.channelSequence()),
        .clientUpdatedAt = wire.lastUpdatedAt(),
        .folderId = wire.folderId(),
        .type = type,
        .taggedUserIds = std::move(own.taggedUserIds),
        .clientId = std::nullopt,
        .wordCloud = std::nullopt,
        .wordCloudIsTopic = false,
        .hasUserState = true,
    };
    return m;
}

} // namespace ondrel
