#pragma once

#include "api_client/wire/wire_types.h"
#include "data/messages/mappers/message_content_collapse.h"
#include "data/messages/mappers/message_type_x.h"
#include "domain/messages/message.h"
#include "second_api_client/models/message_v2_status.h"

namespace ondrel::second_api_client {
class Attachment;
class AudioModelV2;
class MessageV2;
class TextModel;
class UsersNotAllowedReceiveNotifications;
} // namespace ondrel::second_api_client

namespace ondrel {

// The second client's message answers as `Message`s.
class MessageMapper
{
public:
    // Fails when the message names no workspace.
    static Result<Message> fromSwaggerMessage(const second_api_client::MessageV2& message);
    // Fails as a whole when one message fails.
    static Result<QList<Message>>
    fromSwaggerMessageList(const wire::List<second_api_client::MessageV2>& messages);
    static QList<TextEntry>
    textEntriesFromSwagger(const wire::List<second_api_client::TextModel>& texts);
    // The waveforms are kept as they came (not resampled).
    static QList<AudioEntry>
    audioEntriesFromSwagger(const wire::List<second_api_client::AudioModelV2>& audio);
    // Attachments of a kind the domain does not know are left out; the rest keep their order.
    static QList<Attachment>
    fromSwaggerAttachments(const wire::List<second_api_client::Attachment>& attachments,
                           const std::optional<QString>& conversationId, const QString& messageId);
    static QList<UsersNotAllowedReceiveNotifications>
    fromSwaggerUsersNotAllowedReceiveNotifications(
        const wire::List<second_api_client::UsersNotAllowedReceiveNotifications>& users);
};

class MessageStatusExtensionsSwagger
{
public:
    // Exact value names ("accountDeleted", not the wire's "account-deleted"); any other text is
    // the unknown value.
    static second_api_client::MessageV2Status fromName(const QString& name);
    // "initializing" reads as `inprogress`; the unknown value as `kUnknownServerStatus`.
    static MessageStatus toMessageStatus(second_api_client::MessageV2Status status);
};

} // namespace ondrel
