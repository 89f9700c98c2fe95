#include "second_api_client/operations/message_operations.h"

#include "second_api_client/models/add_attachments.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/create_forward_message.h"
#include "second_api_client/models/delete_messages_by_id_payload.h"
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
#include "second_api_client/models/message_forward.h"
#include "second_api_client/models/message_heard_status.h"
#include "second_api_client/models/message_id_search_results.h"
#include "second_api_client/models/message_transcript_v2.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/set_message_name.h"
#include "second_api_client/models/start_channel_message.h"
#include "second_api_client/models/start_labeled_message.h"
#include "second_api_client/models/start_prerecorded_message.h"
#include "second_api_client/models/start_voicememo_message.h"
#include "second_api_client/models/start_welcome_message.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/translate_messages.h"
#include "second_api_client/models/user_engagement_summary.h"
#include "second_api_client/models/user_message_statistic_model.h"
#include "second_api_client/models/v3_messages_message_id_generate_text_model_type_post_text_model_type.h"
#include "second_api_client/models/v4_messages_voicememo_get_sort_direction.h"

namespace ondrel::second_api_client {

namespace {

template <class B> SwaggerOperation withBody(const char* method, const char* path, const B& body)
{
    return {method, QString::fromLatin1(path), {}, {}, TransferBody::of(body)};
}

} // namespace

MessageOperations::MessageOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesStartPost(StartChannelMessage body) const
{
    return callOn<MessageV2>(m_swagger, withBody("POST", "/v3/messages/start", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesVoicememoStartPost(StartVoicememoMessage body) const
{
    return callOn<MessageV2>(m_swagger, withBody("POST", "/v3/messages/voicememo/start", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesLabeledStartPost(StartLabeledMessage body) const
{
    return callOn<MessageV2>(m_swagger, withBody("POST", "/v3/messages/labeled/start", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesPrerecordedStartPost(StartPrerecordedMessage body) const
{
    return callOn<MessageV2>(m_swagger, withBody("POST", "/v3/messages/prerecorded/start", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesWelcomeStartPost(StartWelcomeMessage body) const
{
    return callOn<MessageV2>(m_swagger, withBody("POST", "/v3/messages/welcome/start", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesMessageGuidSendChannelGuidPost(QString messageGuid,
                                                            QString channelGuid) const
{
    return callOn<MessageV2>(
        m_swagger,
        {"POST",
         QStringLiteral("/v3/messages/{messageGuid}/send/{channelGuid}"),
         {pathArgument("messageGuid", messageGuid), pathArgument("channelGuid", channelGuid)}});
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesMessageGuidSendChannelGuidReplyToMessageIdPost(
    QString messageGuid, QString channelGuid, QString replyToMessageId) const
{
    return callOn<MessageV2>(
        m_swagger,
        {"POST",
         QStringLiteral("/v3/messages/{messageGuid}/send/{channelGuid}/{replyToMessageId}"),
         {pathArgument("messageGuid", messageGuid), pathArgument("channelGuid", channelGuid),
          pathArgument("replyToMessageId", replyToMessageId)}});
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesNamePut(SetMessageName body) const
{
    return callOn<MessageV2>(m_swagger, withBody("PUT", "/v3/messages/name", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesTranscriptPut(MessageTranscriptV2 body) const
{
    return callOn<MessageV2>(m_swagger, withBody("PUT", "/v3/messages/transcript", body));
}

QCoro::Task<SwaggerResult<wire::JsonValue>>
MessageOperations::v3MessagesTranslatePost(TranslateMessages body) const
{
    return callOn<wire::JsonValue>(m_swagger, withBody("POST", "/v3/messages/translate", body));
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessagesMessageIdGenerateTextModelTypePost(QString messageId) const
{
    // The text kind is a path value like any other, though only the bullet list is ever asked for.
    return callOn<MessageV2>(
        m_swagger,
        {"POST",
         QStringLiteral("/v3/messages/{messageId}/generate/{textModelType}"),
         {pathArgument("messageId", messageId),
          {QStringLiteral("textModelType"),
           transfer::wireTextOf(
               V3MessagesMessageIdGenerateTextModelTypePostTextModelType::bulletList)}}});
}

QCoro::Task<SwaggerResult<MessageV2>>
MessageOperations::v3MessageWelcomeWorkspaceguidGet(QString workspaceguid) const
{
    return callOn<MessageV2>(m_swagger, {"GET",
                                         QStringLiteral("/v3/message/welcome/{workspaceguid}"),
                                         {pathArgument("workspaceguid", workspaceguid)}});
}

QCoro::Task<SwaggerResult<wire::List<MessageV2>>> MessageOperations::v4MessagesVoicememoGet(
    std::optional<QString> date, std::optional<V4MessagesVoicememoGetDirection> direction,
    std::optional<QString> workspaceId, std::optional<QString> folderId) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("date"), std::move(date))
        .addEnum(QStringLiteral("direction"), direction)
        .addEnum(QStringLiteral("sort_direction"),
                 std::optional<V4MessagesVoicememoGetSortDirection>())
        .addBool(QStringLiteral("include_deleted"), std::nullopt)
        .addInteger(QStringLiteral("limit"), std::nullopt)
        .addText(QStringLiteral("workspace_id"), std::move(workspaceId))
        .addText(QStringLiteral("folder_id"), std::move(folderId));
    return callOn<wire::List<MessageV2>>(
        m_swagger, {"GET", QStringLiteral("/v4/messages/voicememo"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<DeleteMessagesByIdResponse>>
MessageOperations::v3MessagesByIdDelete(DeleteMessagesByIdPayload body) const
{
    return callOn<DeleteMessagesByIdResponse>(m_swagger,
                                              withBody("DELETE", "/v3/messages/by-id", body));
}

QCoro::Task<SwaggerResult<bool>>
MessageOperations::messagesMessageguidDelete(QString messageguid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/messages/{messageguid}"),
                                    {pathArgument("messageguid", messageguid)}});
}

QCoro::Task<SwaggerResult<MessageAndInteractionData>>
MessageOperations::v3MessageMessageIdInteractionsGet(QString messageId) const
{
    return callOn<MessageAndInteractionData>(
        m_swagger, {"GET",
                    QStringLiteral("/v3/message/{messageId}/interactions"),
                    {pathArgument("messageId", messageId)}});
}

QCoro::Task<SwaggerResult<wire::List<MessageHeardStatus>>>
MessageOperations::heardStatusGet(std::optional<QString> channelId, std::optional<QString> date,
                                  std::optional<HeardStatusGetDirection> direction,
                                  std::optional<qint64> sequence) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("channel_id"), std::move(channelId))
        .addText(QStringLiteral("date"), std::move(date))
        .addEnum(QStringLiteral("direction"), direction)
        .addInteger(QStringLiteral("sequence"), sequence)
        .addInteger(QStringLiteral("limit"), kHeardStatusLimit);
    return callOn<wire::List<MessageHeardStatus>>(
        m_swagger, {"GET", QStringLiteral("/heard-status"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<MessageIdSearchResults>> MessageOperations::searchMessageIdsGet(
    std::optional<QStringList> labelIds, std::optional<QStringList> creatorIds,
    std::optional<QStringList> conversationIds, std::optional<QStringList> workspaceIds,
    std::optional<QString> createdOrUpdatedAt, std::optional<SearchMessageIdsGetHasNotes> hasNotes,
    std::optional<SearchMessageIdsGetNotifiedStatus> notifiedStatus, std::optional<qint64> limit,
    std::optional<SearchMessageIdsGetSortDirection> sortDirection) const
{
    SwaggerQuery query;
    query.addList(QStringLiteral("label_ids"), std::move(labelIds))
        .addList(QStringLiteral("creator_ids"), std::move(creatorIds))
        .addList(QStringLiteral("tagged_user_ids"), QStringList())
        .addList(QStringLiteral("conversation_ids"), std::move(conversationIds))
        .addList(QStringLiteral("workspace_ids"), std::move(workspaceIds))
        .addText(QStringLiteral("created_or_updated_at"), std::move(createdOrUpdatedAt))
        .addEnum(QStringLiteral("has_notes"), hasNotes)
        .addEnum(QStringLiteral("notified_status"), notifiedStatus)
        .addInteger(QStringLiteral("limit"), limit)
        .addText(QStringLiteral("next_cursor"), std::nullopt)
        .addEnum(QStringLiteral("sort_direction"), sortDirection);
    return callOn<MessageIdSearchResults>(
        m_swagger, {"GET", QStringLiteral("/search/message-ids"), {}, std::move(query)});
}

QCoro::Task<SwaggerResult<wire::List<Attachment>>>
MessageOperations::messagesMessageguidAttachmentsPost(QString messageguid,
                                                      AddAttachments body) const
{
    return callOn<wire::List<Attachment>>(m_swagger,
                                          {"POST",
                                           QStringLiteral("/messages/{messageguid}/attachments"),
                                           {pathArgument("messageguid", messageguid)},
                                           {},
                                           TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>>
MessageOperations::messagesMessageguidAttachmentAttachmentguidDelete(QString messageguid,
                                                                     QString attachmentguid) const
{
    return callOn<bool>(m_swagger,
                        {"DELETE",
                         QStringLiteral("/messages/{messageguid}/attachment/{attachmentguid}"),
                         {pathArgument("messageguid", messageguid),
                          pathArgument("attachmentguid", attachmentguid)}});
}

QCoro::Task<SwaggerResult<bool>> MessageOperations::messagesNotesPut(AddNotes body) const
{
    return callOn<bool>(m_swagger, withBody("PUT", "/messages/notes", body));
}

QCoro::Task<SwaggerResult<Success>>
MessageOperations::reactionsReactionIdMessageIdPost(QString reactionId, QString messageId) const
{
    return callOn<Success>(m_swagger, {"POST",
                                       QStringLiteral("/reactions/{reactionId}/{messageId}"),
                                       {pathArgument("reactionId", reactionId),
                                        pathArgument("messageId", messageId)}});
}

QCoro::Task<SwaggerResult<Success>>
MessageOperations::reactionsReactionIdMessageIdDelete(QString reactionId, QString messageId) const
{
    return callOn<Success>(m_swagger, {"DELETE",
                                       QStringLiteral("/reactions/{reactionId}/{messageId}"),
                                       {pathArgument("reactionId", reactionId),
                                        pathArgument("messageId", messageId)}});
}

QCoro::Task<SwaggerResult<wire::List<UserEngagementSummary>>>
MessageOperations::messageMetadataEngagementSummaryChannelIdGet(QString channelId,
                                                                std::optional<QString> start,
                                                                std::optional<QString> end) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("start"), std::move(start))
        .addText(QStringLiteral("end"), std::move(end));
    return callOn<wire::List<UserEngagementSummary>>(
        m_swagger, {"GET",
                    QStringLiteral("/message-metadata/engagement-summary/{channelId}"),
                    {pathArgument("channelId", channelId)},
                    std::move(query)});
}

QCoro::Task<SwaggerResult<wire::List<UserMessageStatisticModel>>>
MessageOperations::v3MessagesStatisticsUserUserIdGet(QString userId) const
{
    return callOn<wire::List<UserMessageStatisticModel>>(
        m_swagger, {"GET",
                    QStringLiteral("/v3/messages/statistics/user/{userId}"),
                    {pathArgument("userId", userId)}});
}

QCoro::Task<SwaggerResult<bool>> MessageOperations::messageHeardWorkspaceGuidMessageGuidMsPctPut(
    QString workspaceGuid, QString messageGuid, qint64 ms, double pct,
    std::optional<bool> playbackCompleted) const
{
    SwaggerQuery query;
    query.addBool(QStringLiteral("playback_completed"), playbackCompleted);
    return callOn<bool>(
        m_swagger,
        {"PUT",
         QStringLiteral("/message/heard/{workspaceGuid}/{messageGuid}/{ms}/{pct}"),
         {pathArgument("workspaceGuid", workspaceGuid), pathArgument("messageGuid", messageGuid),
          pathArgument("ms", QString::number(ms)), pathArgument("pct", realArgument(pct))},
         std::move(query)});
}

QCoro::Task<SwaggerResult<MessageForward>>
MessageOperations::messageForwardsPost(CreateForwardMessage body) const
{
    return callOn<MessageForward>(m_swagger, withBody("POST", "/message-forwards", body));
}

} // namespace ondrel::second_api_client
