#include "api/facade/ondrel_api_message_calls.h"

#include "api/facade/ondrel_api.h"
#include "api/facade/ondrel_api_call_support.h"
#include "api/http/http_client.h"
#include "api/http/timeout_exception.h"
#include "api_client/src/api/attachments_messages_api.h"
#include "api_client/src/api/message_api.h"
#include "api_client/src/api/message_controller_v3_api.h"
#include "api_client/src/api/messages_api.h"
#include "api_client/src/api/messages_v6_api.h"
#include "api_client/src/api/open_graph_api.h"
#include "platform/async/clock.h"
#include "second_api_client/models/add_attachments.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/delete_messages_by_id_payload.h"
#include "second_api_client/models/delete_messages_by_id_response.h"
#include "second_api_client/models/message_and_interaction_data.h"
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
#include "second_api_client/operations/message_operations.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace ondrel {

namespace {

namespace sac = second_api_client;
namespace fac = api_client;
using sac::MessageOperations;
using sac::MessageQueryParametersDirection;
using namespace api_calls;

fac::Direction firstClientDirection(MessageQueryParametersDirection direction)
{
    return direction == MessageQueryParametersDirection::newer ? fac::Direction::newer
                                                               : fac::Direction::older;
}

// The gated starts: what runs once the gate lets the call through.
QCoro::Task<CauseResult<sac::SwaggerResult<sac::MessageV2>>>
sendStart(const OndrelApi& api, sac::StartChannelMessage body)
{
    auto sending = viaSecond<MessageOperations>(api, [&](const MessageOperations& ops) {
        return ops.v3MessagesStartPost(std::move(body));
    });
    co_return co_await std::move(sending);
}

QCoro::Task<CauseResult<fac::ApiResult<fac::MessageV2>>> sendStartV2(const OndrelApi& api,
                                                                     fac::StartChannelMessage body)
{
    QCoro::Task<fac::ApiResult<fac::MessageV2>> sending =
        fac::MessagesApi(api.ondrelDioClient()).messageControllerV3StartChannelMessageV3V3(body);
    co_return co_await std::move(sending);
}

} // namespace

// ---- starting and completing messages

QCoro::Task<CauseResult<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>>
OndrelApiMessageCalls::startMessage(sac::StartChannelMessage body)
{
    std::function<QCoro::Task<CauseResult<SecondAnswer<sac::MessageV2>>>()> send =
        [api = &m_api, body] { return sendStart(*api, body); };
    QCoro::Task<CauseResult<SecondAnswer<sac::MessageV2>>> gate =
        m_api.gated<SecondAnswer<sac::MessageV2>>(std::move(send));
    co_return co_await std::move(gate);
}

QCoro::Task<CauseResult<OndrelApiMessageCalls::FirstAnswer<fac::MessageV2>>>
OndrelApiMessageCalls::startChannelMessageV2(fac::StartChannelMessage body)
{
    std::function<QCoro::Task<CauseResult<FirstAnswer<fac::MessageV2>>>()> send =
        [api = &m_api, body] { return sendStartV2(*api, body); };
    QCoro::Task<CauseResult<FirstAnswer<fac::MessageV2>>> gate =
        m_api.gated<FirstAnswer<fac::MessageV2>>(std::move(send));
    co_return co_await std::move(gate);
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::startVoiceMemoMessage(sac::StartVoicememoMessage body)
{
    return viaSecond<MessageOperations>(m_api, [&body](const MessageOperations& ops) {
        return ops.v3MessagesVoicememoStartPost(body);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::startLabeledMessage(sac::StartLabeledMessage body)
{
    return viaSecond<MessageOperations>(m_api, [&body](const MessageOperations& ops) {
        return ops.v3MessagesLabeledStartPost(body);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::startPrerecordedMessage(sac::StartPrerecordedMessage body)
{
    return viaSecond<MessageOperations>(m_api, [&body](const MessageOperations& ops) {
        return ops.v3MessagesPrerecordedStartPost(body);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::startWelcomeMessage(sac::StartWelcomeMessage body)
{
    return viaSecond<MessageOperations>(m_api, [&body](const MessageOperations& ops) {
        return ops.v3MessagesWelcomeStartPost(body);
    });
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessageV2>>
OndrelApiMessageCalls::completeMessage(fac::FormPart audioFile, QString messageId,
                                       double durationMs)
{
    // The transcript and the attachments of a completed take travel separately; both are sent
    // as empty lists.
    wire::WireResult<fac::CompleteMessage> description =
        fac::CompleteMessage::make([&](fac::CompleteMessageBuilder& b) {
            b.messageId(messageId).duration(wire::Number(durationMs));
        });
    if (!description) {
        return firstRefused<fac::MessageV2>(description.error());
    }
    return fac::MessageControllerV3Api(m_api.ondrelDioClient())
        .messageControllerV3CompleteMessageV3(*description, std::move(audioFile));
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessageV6>>
OndrelApiMessageCalls::createConversationAudioMessage(fac::FormPart audioFile,
                                                      QString conversationId,
                                                      QString clientMessageId,
                                                      std::optional<QString> replyToMessageId,
                                                      double durationMs)
{
    wire::WireResult<fac::CreateConversationAudioV5Payload> payload =
        fac::CreateConversationAudioV5Payload::make(
            [&](fac::CreateConversationAudioV5PayloadBuilder& b) {
                b.conversationId(conversationId)
                    .idempotencyKey(clientMessageId)
                    .replyToMessageId(replyToMessageId)
                    .duration(wire::Number(durationMs));
            });
    if (!payload) {
        return firstRefused<fac::MessageV6>(payload.error());
    }
    return fac::MessagesV6Api(m_api.ondrelDioClient())
        .createConversationAudioMessageV6(*payload, std::move(audioFile));
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessageV6>>
OndrelApiMessageCalls::createVoicememoAudioMessage(fac::FormPart audioFile,
                                                   std::optional<QString> folderId,
                                                   QString clientMessageId, QString workspaceId,
                                                   double durationMs)
{
    wire::WireResult<fac::CreateVoicememoAudioV5Payload> payload =
        fac::CreateVoicememoAudioV5Payload::make([&](fac::CreateVoicememoAudioV5PayloadBuilder& b) {
            b.idempotencyKey(clientMessageId)
                .workspaceId(workspaceId)
                .folderId(folderId)
                .duration(wire::Number(durationMs));
        });
    if (!payload) {
        return firstRefused<fac::MessageV6>(payload.error());
    }
    return fac::MessagesV6Api(m_api.ondrelDioClient())
        .createVoicememoAudioMessageV6(*payload, std::move(audioFile));
}

// ---- reading and search

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::GetMessageResponseV6>>
OndrelApiMessageCalls::getMessage(QString id, std::optional<QString> language)
{
    return fac::MessagesV6Api(m_api.ondrelDioClient()).getMessageByIdV6(id, language);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessagesResponseV6>>
OndrelApiMessageCalls::getMessages(QString conversationId, DateTime date,
                                   MessageQueryParametersDirection direction)
{
    return fac::MessagesV6Api(m_api.ondrelDioClient())
        .getMessagesV6(date.toUtc(), firstClientDirection(direction), conversationId);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessagesResponseV6>>
OndrelApiMessageCalls::getMessageUpdates(std::optional<QString> conversationId,
                                         std::optional<QString> cursor,
                                         std::optional<DateTime> date,
                                         MessageQueryParametersDirection direction, qint64 limit)
{
    const std::optional<DateTime> utc =
        date ? std::optional<DateTime>(date->toUtc()) : std::nullopt;
    return fac::MessagesV6Api(m_api.ondrelDioClient())
        .getMessageUpdatesV6(utc, cursor, firstClientDirection(direction), limit, conversationId);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessagesBySequenceV6Response>>
OndrelApiMessageCalls::fetchGap(QString conversationId, qint64 firstSequence, qint64 lastSequence)
{
    return fac::MessagesV6Api(m_api.ondrelDioClient())
        .getMessagesBySequenceV6(conversationId, firstSequence, lastSequence);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<wire::List<fac::MessageV6>>>
OndrelApiMessageCalls::getMessagesByIds(QStringList messageIds)
{
    wire::WireResult<fac::GetMessagesByIdsV5Payload> payload = fac::GetMessagesByIdsV5Payload::make(
        [&](fac::GetMessagesByIdsV5PayloadBuilder& b) { b.messageIds(toList(messageIds)); });
    if (!payload) {
        return firstRefused<wire::List<fac::MessageV6>>(payload.error());
    }
    return fac::MessagesV6Api(m_api.ondrelDioClient()).getMessagesByIdsV6(*payload);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<wire::List<fac::MessageV6>>>
OndrelApiMessageCalls::getConversationMessagesByIds(QString conversationId, QStringList messageIds)
{
    wire::WireResult<fac::GetMessagesByIdsV5Payload> payload =
        fac::GetMessagesByIdsV5Payload::make([&](fac::GetMessagesByIdsV5PayloadBuilder& b) {
            b.conversationId(conversationId).messageIds(toList(messageIds));
        });
    if (!payload) {
        return firstRefused<wire::List<fac::MessageV6>>(payload.error());
    }
    return fac::MessagesV6Api(m_api.ondrelDioClient()).getMessagesByIdsV6(*payload);
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageIdSearchResults>>
OndrelApiMessageCalls::searchMessages(QStringList conversationIds,
                                      std::optional<QString> createdOrUpdatedAt,
                                      QStringList creatorIds, bool hasNotes, QStringList labelIds,
                                      qint64 limit, bool notifiedOnly,
                                      MessageQueryParametersDirection direction,
                                      QStringList workspaceIds)
{
    const auto notes =
        hasNotes ? sac::SearchMessageIdsGetHasNotes::yes : sac::SearchMessageIdsGetHasNotes::both;
    const auto notified = notifiedOnly ? sac::SearchMessageIdsGetNotifiedStatus::notified
                                       : sac::SearchMessageIdsGetNotifiedStatus::both;
    const auto sort = direction == MessageQueryParametersDirection::newer
                          ? sac::SearchMessageIdsGetSortDirection::newer
                          : sac::SearchMessageIdsGetSortDirection::older;
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.searchMessageIdsGet(labelIds, creatorIds, conversationIds, workspaceIds,
                                       createdOrUpdatedAt, notes, notified, limit, sort);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<wire::List<sac::MessageHeardStatus>>>
OndrelApiMessageCalls::getHeardStatus(QString conversationId,
                                      MessageQueryParametersDirection direction, DateTime date,
                                      std::optional<qint64> sequence)
{
    const auto heardDirection = direction == MessageQueryParametersDirection::newer
                                    ? sac::HeardStatusGetDirection::newer
                                    : sac::HeardStatusGetDirection::older;
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.heardStatusGet(conversationId, date.toIso8601String(), heardDirection, sequence);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageAndInteractionData>>
OndrelApiMessageCalls::getMessageInteractions(QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.v3MessageMessageIdInteractionsGet(messageId);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::getWelcomeMessage(QString workspaceId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.v3MessageWelcomeWorkspaceguidGet(workspaceId);
    });
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<fac::MessageResponse>>
OndrelApiMessageCalls::getMessageOpenGraphInfo(QString messageId)
{
    return fac::OpenGraphApi(m_api.ondrelDioClient()).opengraphControllerGetMessageInfo(messageId);
}

QCoro::Task<HttpResult> OndrelApiMessageCalls::getMessageAudio(QString audioId, QString messageId)
{
    HttpClient& dio = m_api.dio();
    // Both ids come from message data; the message's is checked first.
    std::expected<HttpRequest, HttpFailure> made = newRequestOnSegments(
        dio, QStringLiteral("GET"), QStringLiteral("/audio/{message}/{audio}/mp3"),
        {{QStringLiteral("message"), messageId}, {QStringLiteral("audio"), audioId}},
        {.message = QStringLiteral(
             "An audio or message id that is empty, \".\" or \"..\" names no audio."),
         .withPathError = true});
    if (!made) {
        co_return std::unexpected(std::move(made.error()));
    }
    HttpRequest request = std::move(*made);
    // A redirect is the answer the caller wants (its "location" is the signed file), so it is
    // neither followed nor a failure; the signed address never meets the credential.
    request->validateStatus = [](int status) { return status > 0 && status < 400; };
    request->followRedirects = false;
    request->responseType = ResponseType::bytes;
    std::optional<HttpResult> answer =
        co_await withTimeout(dio.clock(), dio.fetch(request), kMessageAudioTimeout);
    if (!answer) {
        co_return std::unexpected(HttpFailure::of(
            HttpFailureKind::unknown, std::move(request),
            QStringLiteral("No audio redirect within %1 ms").arg(kMessageAudioTimeout.count()),
            std::make_shared<TimeoutException>(kMessageAudioTimeout)));
    }
    co_return std::move(*answer);
}

// ---- heard positions

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<bool>>
OndrelApiMessageCalls::postHeardUpdate(QString workspaceId, QString messageId, qint64 heardMs,
                                       bool playbackCompleted)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.messageHeardWorkspaceGuidMessageGuidMsPctPut(workspaceId, messageId, heardMs,
                                                                0.0, playbackCompleted);
    });
}

// ---- changes to messages

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::updateMessageName(sac::SetMessageName body)
{
    return viaSecond<MessageOperations>(
        m_api, [&](const MessageOperations& ops) { return ops.v3MessagesNamePut(body); });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::updateMessageText(QString messageId, QString audioId, QString text,
                                         double durationMs)
{
    wire::WireResult<sac::WordsWithTimeCode> words = sac::WordsWithTimeCode::make(
        [&](sac::WordsWithTimeCodeBuilder& b) { b.words(text).startMs(0.0).endMs(durationMs); });
    if (!words) {
        return secondRefused<sac::MessageV2>(words.error());
    }
    wire::WireResult<sac::MessageTranscriptV2> body =
        sac::MessageTranscriptV2::make([&](sac::MessageTranscriptV2Builder& b) {
            b.messageId(messageId).audioId(audioId).words(
                wire::List<sac::WordsWithTimeCode>{*words});
        });
    if (!body) {
        return secondRefused<sac::MessageV2>(body.error());
    }
    return viaSecond<MessageOperations>(
        m_api, [&](const MessageOperations& ops) { return ops.v3MessagesTranscriptPut(*body); });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<bool>>
OndrelApiMessageCalls::updateMessageNotes(sac::AddNotes body)
{
    return viaSecond<MessageOperations>(
        m_api, [&](const MessageOperations& ops) { return ops.messagesNotesPut(body); });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<bool>>
OndrelApiMessageCalls::deleteMessage(QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.messagesMessageguidDelete(messageId);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::DeleteMessagesByIdResponse>>
OndrelApiMessageCalls::deleteMessages(QStringList messageIds)
{
    wire::WireResult<sac::DeleteMessagesByIdPayload> body = sac::DeleteMessagesByIdPayload::make(
        [&](sac::DeleteMessagesByIdPayloadBuilder& b) { b.messageIds(toList(messageIds)); });
    if (!body) {
        return secondRefused<sac::DeleteMessagesByIdResponse>(body.error());
    }
    return viaSecond<MessageOperations>(
        m_api, [&](const MessageOperations& ops) { return ops.v3MessagesByIdDelete(*body); });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::forwardOwnMessage(QString messageId, QString conversationId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.v3MessagesMessageGuidSendChannelGuidPost(messageId, conversationId);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::sendPrerecordedMessage(QString conversationId, QString messageId)
{
    return forwardOwnMessage(std::move(messageId), std::move(conversationId));
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::MessageV2>>
OndrelApiMessageCalls::replyWithPrerecordedMessage(QString conversationId, QString messageId,
                                                   QString replyToMessageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.v3MessagesMessageGuidSendChannelGuidReplyToMessageIdPost(
            messageId, conversationId, replyToMessageId);
    });
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<wire::List<QString>>>
OndrelApiMessageCalls::setTaggedUsersOnMessage(QString messageId, QStringList userIds)
{
    wire::WireResult<fac::SetTaggedUsersDto> body = fac::SetTaggedUsersDto::make(
        [&](fac::SetTaggedUsersDtoBuilder& b) { b.userIds(toList(userIds)); });
    if (!body) {
        return firstRefused<wire::List<QString>>(body.error());
    }
    return fac::MessageApi(m_api.ondrelDioClient())
        .messageControllerSetTaggedUsers(messageId, *body);
}

// ---- reactions

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::Success>>
OndrelApiMessageCalls::setReaction(QString reactionId, QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.reactionsReactionIdMessageIdPost(reactionId, messageId);
    });
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<sac::Success>>
OndrelApiMessageCalls::removeReaction(QString reactionId, QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.reactionsReactionIdMessageIdDelete(reactionId, messageId);
    });
}

QCoro::Task<HttpResult> OndrelApiMessageCalls::setEmojiReaction(QString emoji, QString messageId)
{
    return emojiReaction(QStringLiteral("POST"), std::move(emoji), std::move(messageId));
}

QCoro::Task<HttpResult> OndrelApiMessageCalls::removeEmojiReaction(QString emoji, QString messageId)
{
    return emojiReaction(QStringLiteral("DELETE"), std::move(emoji), std::move(messageId));
}

QCoro::Task<HttpResult> OndrelApiMessageCalls::emojiReaction(QString method, QString emoji,
                                                             QString messageId)
{
    HttpClient& dio = m_api.dio();
    std::expected<HttpRequest, HttpFailure> made = newRequestOnSegments(
        dio, method, QStringLiteral("/reactions/message/{id}"), {{QStringLiteral("id"), messageId}},
        {.message = QStringLiteral("A message id that is empty, \".\" or \"..\" names no message."),
         .withPathError = true});
    if (!made) {
        co_return std::unexpected(std::move(made.error()));
    }
    HttpRequest request = std::move(*made);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["reaction"] = emoji.toStdString();
    request->body = HttpBody::fromJson(std::move(body));
    request->responseType = ResponseType::bytes;
    co_return co_await dio.fetch(std::move(request));
}

// ---- message attachments

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<wire::List<sac::Attachment>>>
OndrelApiMessageCalls::addMessageAttachment(sac::AddAttachments body, QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.messagesMessageguidAttachmentsPost(messageId, body);
    });
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<wire::List<fac::Attachment>>>
OndrelApiMessageCalls::addMessageAttachmentV2(fac::AddAttachments body, QString messageId)
{
    return fac::AttachmentsMessagesApi(m_api.ondrelDioClient())
        .messageControllerAddAttachments(messageId, body);
}

QCoro::Task<OndrelApiMessageCalls::FirstAnswer<QString>>
OndrelApiMessageCalls::updateAttachmentV2(QString attachmentId, QString messageId,
                                          fac::RequestAttachment body)
{
    return fac::AttachmentsMessagesApi(m_api.ondrelDioClient())
        .messageControllerUpdateAttachment(messageId, attachmentId, body);
}

QCoro::Task<OndrelApiMessageCalls::SecondAnswer<bool>>
OndrelApiMessageCalls::removeMessageAttachment(QString attachmentId, QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const MessageOperations& ops) {
        return ops.messagesMessageguidAttachmentAttachmentguidDelete(messageId, attachmentId);
    });
}

} // namespace ondrel
