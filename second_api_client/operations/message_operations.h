#pragma once

#include "second_api_client/models/heard_status_get_direction.h"
#include "second_api_client/models/search_message_ids_get_has_notes.h"
#include "second_api_client/models/search_message_ids_get_notified_status.h"
#include "second_api_client/models/search_message_ids_get_sort_direction.h"
#include "second_api_client/models/v4_messages_voicememo_get_direction.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AddAttachments;
class AddNotes;
class Attachment;
class CreateForwardMessage;
class DeleteMessagesByIdPayload;
class DeleteMessagesByIdResponse;
class MessageAndInteractionData;
class MessageForward;
class MessageHeardStatus;
class MessageIdSearchResults;
class MessageTranscriptV2;
class MessageV2;
class SetMessageName;
class StartChannelMessage;
class StartLabeledMessage;
class StartPrerecordedMessage;
class StartVoicememoMessage;
class StartWelcomeMessage;
class Success;
class TranslateMessages;
class UserEngagementSummary;
class UserMessageStatisticModel;

// The second client's operations on messages: starting them (every kind), sending and replying,
// renaming, notes, transcripts, translation, generated texts, deletion, attachments, reactions,
// heard states and reports, voice-memo lists, message-id search, interactions, statistics and
// forwards. Every path value fills exactly one segment; an empty one, "." or ".." is refused
// before anything is sent. Query values that are absent (and empty lists) are not sent.
//
// The boolean answers are handed over as they came: a 2xx status whose body is `false` is the
// service saying no. A call keeps the service alive until it ends.
class MessageOperations
{
public:
    // What `heardStatusGet` always asks for.
    static constexpr qint64 kHeardStatusLimit = 200;

    explicit MessageOperations(std::shared_ptr<const Swagger> swagger);

    // POST /v3/messages/start, /v3/messages/voicememo/start, /v3/messages/labeled/start,
    // /v3/messages/prerecorded/start and /v3/messages/welcome/start with the body's JSON form.
    QCoro::Task<SwaggerResult<MessageV2>> v3MessagesStartPost(StartChannelMessage body) const;
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesVoicememoStartPost(StartVoicememoMessage body) const;
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesLabeledStartPost(StartLabeledMessage body) const;
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesPrerecordedStartPost(StartPrerecordedMessage body) const;
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesWelcomeStartPost(StartWelcomeMessage body) const;

    // POST /v3/messages/{messageGuid}/send/{channelGuid}[/{replyToMessageId}], no body.
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesMessageGuidSendChannelGuidPost(QString messageGuid, QString channelGuid) const;
    QCoro::Task<SwaggerResult<MessageV2>> v3MessagesMessageGuidSendChannelGuidReplyToMessageIdPost(
        QString messageGuid, QString channelGuid, QString replyToMessageId) const;

    // PUT /v3/messages/name and PUT /v3/messages/transcript.
    QCoro::Task<SwaggerResult<MessageV2>> v3MessagesNamePut(SetMessageName body) const;
    QCoro::Task<SwaggerResult<MessageV2>> v3MessagesTranscriptPut(MessageTranscriptV2 body) const;
    // POST /v3/messages/translate: the answer is untyped; callers look at the status.
    QCoro::Task<SwaggerResult<wire::JsonValue>>
    v3MessagesTranslatePost(TranslateMessages body) const;
    // POST /v3/messages/{messageId}/generate/bullet_list, no body: the text kind is always the
    // bullet list.
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessagesMessageIdGenerateTextModelTypePost(QString messageId) const;
    // GET /v3/message/welcome/{workspaceguid}
    QCoro::Task<SwaggerResult<MessageV2>>
    v3MessageWelcomeWorkspaceguidGet(QString workspaceguid) const;

    // GET /v4/messages/voicememo?date&direction&workspace_id&folder_id. The sort direction, the
    // deleted flag and the limit belong to the query too, but nothing here ever gives them.
    QCoro::Task<SwaggerResult<wire::List<MessageV2>>>
    v4MessagesVoicememoGet(std::optional<QString> date = std::nullopt,
                           std::optional<V4MessagesVoicememoGetDirection> direction = std::nullopt,
                           std::optional<QString> workspaceId = std::nullopt,
                           std::optional<QString> folderId = std::nullopt) const;

    // DELETE /v3/messages/by-id with the ids in the body; DELETE /messages/{messageguid}.
    QCoro::Task<SwaggerResult<DeleteMessagesByIdResponse>>
    v3MessagesByIdDelete(DeleteMessagesByIdPayload body) const;
    QCoro::Task<SwaggerResult<bool>> messagesMessageguidDelete(QString messageguid) const;

    // GET /v3/message/{messageId}/interactions
    QCoro::Task<SwaggerResult<MessageAndInteractionData>>
    v3MessageMessageIdInteractionsGet(QString messageId) const;

    // GET /heard-status?channel_id&date&direction&sequence&limit=200
    QCoro::Task<SwaggerResult<wire::List<MessageHeardStatus>>>
    heardStatusGet(std::optional<QString> channelId, std::optional<QString> date,
                   std::optional<HeardStatusGetDirection> direction,
                   std::optional<qint64> sequence) const;

    // GET /search/message-ids: always the first page ("next_cursor" is never sent), never by
    // tagged users.
    QCoro::Task<SwaggerResult<MessageIdSearchResults>>
    searchMessageIdsGet(std::optional<QStringList> labelIds, std::optional<QStringList> creatorIds,
                        std::optional<QStringList> conversationIds,
                        std::optional<QStringList> workspaceIds,
                        std::optional<QString> createdOrUpdatedAt,
                        std::optional<SearchMessageIdsGetHasNotes> hasNotes,
                        std::optional<SearchMessageIdsGetNotifiedStatus> notifiedStatus,
                        std::optional<qint64> limit,
                        std::optional<SearchMessageIdsGetSortDirection> sortDirection) const;

    // POST /messages/{messageguid}/attachments; DELETE
    // /messages/{messageguid}/attachment/{attachmentguid}.
    QCoro::Task<SwaggerResult<wire::List<Attachment>>>
    messagesMessageguidAttachmentsPost(QString messageguid, AddAttachments body) const;
    QCoro::Task<SwaggerResult<bool>>
    messagesMessageguidAttachmentAttachmentguidDelete(QString messageguid,
                                                      QString attachmentguid) const;

    // PUT /messages/notes
    QCoro::Task<SwaggerResult<bool>> messagesNotesPut(AddNotes body) const;

    // POST and DELETE /reactions/{reactionId}/{messageId}, no body.
    QCoro::Task<SwaggerResult<Success>> reactionsReactionIdMessageIdPost(QString reactionId,
                                                                         QString messageId) const;
    QCoro::Task<SwaggerResult<Success>> reactionsReactionIdMessageIdDelete(QString reactionId,
                                                                           QString messageId) const;

    // GET /message-metadata/engagement-summary/{channelId}?start&end, the dates as the caller
    // wrote them.
    QCoro::Task<SwaggerResult<wire::List<UserEngagementSummary>>>
    messageMetadataEngagementSummaryChannelIdGet(QString channelId, std::optional<QString> start,
                                                 std::optional<QString> end) const;

    // GET /v3/messages/statistics/user/{userId}
    QCoro::Task<SwaggerResult<wire::List<UserMessageStatisticModel>>>
    v3MessagesStatisticsUserUserIdGet(QString userId) const;

    // PUT /message/heard/{workspaceGuid}/{messageGuid}/{ms}/{pct}?playback_completed: the
    // workspace comes first, `ms` is written as a whole number and `pct` as a real ("0.0").
    QCoro::Task<SwaggerResult<bool>>
    messageHeardWorkspaceGuidMessageGuidMsPctPut(QString workspaceGuid, QString messageGuid,
                                                 qint64 ms, double pct,
                                                 std::optional<bool> playbackCompleted) const;

    // POST /message-forwards
    QCoro::Task<SwaggerResult<MessageForward>> messageForwardsPost(CreateForwardMessage body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
