#include "api_client/src/api/messages_v6_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

namespace {

OperationShape audioUploadShape(const char* path)
{
    OperationShape shape = operationShape("POST", path);
    shape.extra.insert(QStringLiteral("receive_timeout_override"), kAudioUploadReceiveTimeoutMs);
    return shape;
}

} // namespace

QCoro::Task<ApiResult<GetMessageResponseV6>>
MessagesV6Api::getMessageByIdV6(const QString& id, const std::optional<QString>& language) const
{
    QueryParameters query(m_frame.serializers());
    query.addOptional(QStringLiteral("language"), language)
        .add(QStringLiteral("presigned_url"), false)
        .add(QStringLiteral("fresh"), true);
    return callOperation<GetMessageResponseV6>(
        m_frame, operationShape("GET", "/v6/messages/{id}", {pathParam("id", id)}), &query);
}

QCoro::Task<ApiResult<MessageV6>>
MessagesV6Api::createConversationAudioMessageV6(const CreateConversationAudioV5Payload& payload,
                                                FormPart audioFile) const
{
    return callModelAndFileOperation<MessageV6>(m_frame, audioUploadShape("/v6/messages/audio"),
                                                QStringLiteral("payload"), payload,
                                                QStringLiteral("audio_file"), std::move(audioFile));
}

QCoro::Task<ApiResult<MessageV6>>
MessagesV6Api::createVoicememoAudioMessageV6(const CreateVoicememoAudioV5Payload& payload,
                                             FormPart audioFile) const
{
    return callModelAndFileOperation<MessageV6>(m_frame, audioUploadShape("/v6/voicememos/audio"),
                                                QStringLiteral("payload"), payload,
                                                QStringLiteral("audio_file"), std::move(audioFile));
}

QCoro::Task<ApiResult<MessageV6>>
MessagesV6Api::saveMessageToVoiceMemoV6(const QString& id,
                                        const SaveMessageToVoiceMemoPayload& body) const
{
    return callJsonOperation<MessageV6>(
        m_frame,
        operationShape("POST", "/v6/messages/{id}/save-to-voicememo", {pathParam("id", id)}), body);
}

QCoro::Task<ApiResult<MessagesBySequenceV6Response>>
MessagesV6Api::getMessagesBySequenceV6(const QString& conversationId, qint64 sequenceFrom,
                                       qint64 sequenceTo) const
{
    QueryParameters query(m_frame.serializers());
    query.add(QStringLiteral("conversation_id"), conversationId)
        .add(QStringLiteral("sequence_from"), sequenceFrom)
        .add(QStringLiteral("sequence_to"), sequenceTo)
        .add(QStringLiteral("notified"), false)
        .add(QStringLiteral("presigned_url"), false);
    return callOperation<MessagesBySequenceV6Response>(
        m_frame, operationShape("GET", "/v6/messages/by-sequence"), &query);
}

QCoro::Task<ApiResult<wire::List<MessageV6>>>
MessagesV6Api::getMessagesByIdsV6(const GetMessagesByIdsV5Payload& body) const
{
    return callJsonOperation<wire::List<MessageV6>>(
        m_frame, operationShape("POST", "/v6/messages/by-ids"), body);
}

QCoro::Task<ApiResult<MessagesResponseV6>>
MessagesV6Api::getMessagesV6(const DateTime& date, Direction direction,
                             const QString& conversationId) const
{
    QueryParameters query(m_frame.serializers());
    query.addEncoded(QStringLiteral("date"), date)
        .addEncoded(QStringLiteral("direction"), direction)
        .add(QStringLiteral("limit"), 200)
        .add(QStringLiteral("conversation_id"), conversationId)
        .add(QStringLiteral("presigned_url"), false);
    return callOperation<MessagesResponseV6>(m_frame, operationShape("GET", "/v6/messages"),
                                             &query);
}

QCoro::Task<ApiResult<MessagesResponseV6>>
MessagesV6Api::getMessageUpdatesV6(const std::optional<DateTime>& date,
                                   const std::optional<QString>& cursor, Direction direction,
                                   qint64 limit, const std::optional<QString>& conversationId) const
{
    QueryParameters query(m_frame.serializers());
    query.addOptional(QStringLiteral("date"), date)
        .addOptional(QStringLiteral("cursor"), cursor)
        .addEncoded(QStringLiteral("direction"), direction)
        .add(QStringLiteral("limit"), limit)
        .addOptional(QStringLiteral("conversation_id"), conversationId)
        .add(QStringLiteral("presigned_url"), false)
        .add(QStringLiteral("include_unchanged_content"), true);
    return callOperation<MessagesResponseV6>(m_frame, operationShape("GET", "/v6/messages/updates"),
                                             &query);
}

} // namespace ondrel::api_client
