#pragma once

#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "domain/core/date_time.h"
#include "domain/core/ondrel_error.h"
#include "domain/core/result.h"
#include "second_api_client/models/message_query_parameters_direction.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <expected>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace api_client {
class AddAttachments;
class Attachment;
class GetMessageResponseV6;
class MessageResponse;
class MessageV2;
class MessageV6;
class MessagesBySequenceV6Response;
class MessagesResponseV6;
class RequestAttachment;
class StartChannelMessage;
} // namespace api_client

namespace second_api_client {
class AddAttachments;
class AddNotes;
class Attachment;
class DeleteMessagesByIdResponse;
class MessageAndInteractionData;
class MessageHeardStatus;
class MessageIdSearchResults;
class MessageV2;
class SetMessageName;
class StartChannelMessage;
class StartLabeledMessage;
class StartPrerecordedMessage;
class StartVoicememoMessage;
class StartWelcomeMessage;
class Success;
} // namespace second_api_client

class OndrelApi;

// The facade's calls for messages, reactions and message attachments: starting and completing
// messages, reading and searching them, the audio redirect, heard positions, changing and deleting
// messages, reactions and attachments. A base of `OndrelApi`, kept in its own file so each family
// of calls grows apart; callers use them as members of `OndrelApi`.
//
// Each call hands on the answer of the client it goes through (the second client's
// `SwaggerResult`, the first client's `ApiResult`, or the HTTP client's `HttpResult` for the
// hand-written ones); the facade makes no error values. Calls through the second client fail
// with a failure of kind unknown, before anything is sent, when the facade has no second client.
// Every id that lands in a path fills exactly one segment; "", "." and ".." are refused.
class OndrelApiMessageCalls
{
public:
    template <class T> using SecondAnswer = second_api_client::SwaggerResult<T>;
    template <class T> using FirstAnswer = api_client::ApiResult<T>;

    // How long `getMessageAudio` waits for the redirect before giving up on it.
    static constexpr std::chrono::milliseconds kMessageAudioTimeout{3'000};

    // ---- starting and completing messages

    // POST /v3/messages/start, behind the start gate: refused with the gate's cause, or the
    // client's answer.
    QCoro::Task<CauseResult<SecondAnswer<second_api_client::MessageV2>>>
    startMessage(second_api_client::StartChannelMessage body);
    // The same start through the first client, behind the start gate.
    QCoro::Task<CauseResult<FirstAnswer<api_client::MessageV2>>>
    startChannelMessageV2(api_client::StartChannelMessage body);
    // The other starts have no gate of their own: the second client's breaker hook refuses them
    // while the breaker is open.
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    startVoiceMemoMessage(second_api_client::StartVoicememoMessage body);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    startLabeledMessage(second_api_client::StartLabeledMessage body);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    startPrerecordedMessage(second_api_client::StartPrerecordedMessage body);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    startWelcomeMessage(second_api_client::StartWelcomeMessage body);
    // POST /v3/messages/complete: the started message's audio file with its duration.
    QCoro::Task<FirstAnswer<api_client::MessageV2>>
    completeMessage(api_client::FormPart audioFile, QString messageId, double durationMs);
    // POST /v6/messages/audio and /v6/voicememos/audio: a message made in one request from a
    // whole file; the client message id is the idempotency key.
    QCoro::Task<FirstAnswer<api_client::MessageV6>>
    createConversationAudioMessage(api_client::FormPart audioFile, QString conversationId,
                                   QString clientMessageId, std::optional<QString> replyToMessageId,
                                   double durationMs);
    QCoro::Task<FirstAnswer<api_client::MessageV6>>
    createVoicememoAudioMessage(api_client::FormPart audioFile, std::optional<QString> folderId,
                                QString clientMessageId, QString workspaceId, double durationMs);

    // ---- reading and search

    QCoro::Task<FirstAnswer<api_client::GetMessageResponseV6>>
    getMessage(QString id, std::optional<QString> language = std::nullopt);
    // A page of the conversation from `date` (sent in UTC); "newer" only for `newer`.
    QCoro::Task<FirstAnswer<api_client::MessagesResponseV6>>
    getMessages(QString conversationId, DateTime date,
                second_api_client::MessageQueryParametersDirection direction);
    QCoro::Task<FirstAnswer<api_client::MessagesResponseV6>>
    getMessageUpdates(std::optional<QString> conversationId, std::optional<QString> cursor,
                      std::optional<DateTime> date,
                      second_api_client::MessageQueryParametersDirection direction, qint64 limit);
    QCoro::Task<FirstAnswer<api_client::MessagesBySequenceV6Response>>
    fetchGap(QString conversationId, qint64 firstSequence, qint64 lastSequence);
    QCoro::Task<FirstAnswer<wire::List<api_client::MessageV6>>>
    getMessagesByIds(QStringList messageIds);
    QCoro::Task<FirstAnswer<wire::List<api_client::MessageV6>>>
    getConversationMessagesByIds(QString conversationId, QStringList messageIds);
    // Always the first page, never by tagged users; notes and notification filters are either
    // "only those" or "both".
    QCoro::Task<SecondAnswer<second_api_client::MessageIdSearchResults>>
    searchMessages(QStringList conversationIds, std::optional<QString> createdOrUpdatedAt,
                   QStringList creatorIds, bool hasNotes, QStringList labelIds, qint64 limit,
                   bool notifiedOnly, second_api_client::MessageQueryParametersDirection direction,
                   QStringList workspaceIds);
    // The date goes as the caller holds it (ISO-8601, UTC or local); 200 states at most.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::MessageHeardStatus>>>
    getHeardStatus(QString conversationId,
                   second_api_client::MessageQueryParametersDirection direction, DateTime date,
                   std::optional<qint64> sequence);
    QCoro::Task<SecondAnswer<second_api_client::MessageAndInteractionData>>
    getMessageInteractions(QString messageId);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>> getWelcomeMessage(QString workspaceId);
    QCoro::Task<FirstAnswer<api_client::MessageResponse>>
    getMessageOpenGraphInfo(QString messageId);
    // GET /audio/{messageId}/{audioId}/mp3 without following redirects: a 302 is an answer whose
    // "location" header is the signed file address (never log it), a status above 399 a failure.
    // No answer within 3 s fails with a `TimeoutException`; the request itself runs on.
    QCoro::Task<HttpResult> getMessageAudio(QString audioId, QString messageId);

    // ---- heard positions

    // PUT /message/heard/{workspace}/{message}/{ms}/0.0?playback_completed=...
    QCoro::Task<SecondAnswer<bool>> postHeardUpdate(QString workspaceId, QString messageId,
                                                    qint64 heardMs, bool playbackCompleted);

    // ---- changes to messages

    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    updateMessageName(second_api_client::SetMessageName body);
    // The whole new text as one time-coded stretch from 0 to the duration.
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    updateMessageText(QString messageId, QString audioId, QString text, double durationMs);
    QCoro::Task<SecondAnswer<bool>> updateMessageNotes(second_api_client::AddNotes body);
    QCoro::Task<SecondAnswer<bool>> deleteMessage(QString messageId);
    QCoro::Task<SecondAnswer<second_api_client::DeleteMessagesByIdResponse>>
    deleteMessages(QStringList messageIds);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    forwardOwnMessage(QString messageId, QString conversationId);
    // The same request as `forwardOwnMessage`, the arguments in the other order.
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    sendPrerecordedMessage(QString conversationId, QString messageId);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    replyWithPrerecordedMessage(QString conversationId, QString messageId,
                                QString replyToMessageId);
    QCoro::Task<FirstAnswer<wire::List<QString>>> setTaggedUsersOnMessage(QString messageId,
                                                                          QStringList userIds);

    // ---- reactions

    QCoro::Task<SecondAnswer<second_api_client::Success>> setReaction(QString reactionId,
                                                                      QString messageId);
    QCoro::Task<SecondAnswer<second_api_client::Success>> removeReaction(QString reactionId,
                                                                         QString messageId);
    // POST and DELETE /reactions/message/{messageId} with {"reaction": emoji}; the answer's body
    // is handed over as bytes.
    QCoro::Task<HttpResult> setEmojiReaction(QString emoji, QString messageId);
    QCoro::Task<HttpResult> removeEmojiReaction(QString emoji, QString messageId);

    // ---- message attachments

    QCoro::Task<SecondAnswer<wire::List<second_api_client::Attachment>>>
    addMessageAttachment(second_api_client::AddAttachments body, QString messageId);
    QCoro::Task<FirstAnswer<wire::List<api_client::Attachment>>>
    addMessageAttachmentV2(api_client::AddAttachments body, QString messageId);
    QCoro::Task<FirstAnswer<QString>> updateAttachmentV2(QString attachmentId, QString messageId,
                                                         api_client::RequestAttachment body);
    QCoro::Task<SecondAnswer<bool>> removeMessageAttachment(QString attachmentId,
                                                            QString messageId);

protected:
    explicit OndrelApiMessageCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiMessageCalls() = default;
    OndrelApiMessageCalls(const OndrelApiMessageCalls&) = delete;
    OndrelApiMessageCalls& operator=(const OndrelApiMessageCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;

private:
    QCoro::Task<HttpResult> emojiReaction(QString method, QString emoji, QString messageId);
};

} // namespace ondrel
