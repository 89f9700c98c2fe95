#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_conversation_audio_v5_payload.h"
#include "api_client/src/model/create_voicememo_audio_v5_payload.h"
#include "api_client/src/model/direction.h"
#include "api_client/src/model/get_message_response_v6.h"
#include "api_client/src/model/get_messages_by_ids_v5_payload.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/messages_by_sequence_v6_response.h"
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/save_message_to_voice_memo_payload.h"

#include <optional>

namespace ondrel::api_client {

// Version-6 messages: reading by id, by sequence range, by page and by update feed; one-request
// audio messages to a conversation or to the voice memos; saving a message as a voice memo. Every
// operation is secured; made for one call. No read asks for presigned URLs.
class MessagesV6Api
{
public:
    explicit MessagesV6Api(const ApiFrame& frame) : m_frame(frame) {}
    explicit MessagesV6Api(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // Always fresh; `language` is sent only when named.
    QCoro::Task<ApiResult<GetMessageResponseV6>>
    getMessageByIdV6(const QString& id, const std::optional<QString>& language = {}) const;
    // The two audio uploads: a form of "payload" then "audio_file" (the caller's file part), with a
    // 300 s receive time-out.
    QCoro::Task<ApiResult<MessageV6>>
    createConversationAudioMessageV6(const CreateConversationAudioV5Payload& payload,
                                     FormPart audioFile) const;
    QCoro::Task<ApiResult<MessageV6>>
    createVoicememoAudioMessageV6(const CreateVoicememoAudioV5Payload& payload,
                                  FormPart audioFile) const;
    QCoro::Task<ApiResult<MessageV6>>
    saveMessageToVoiceMemoV6(const QString& id, const SaveMessageToVoiceMemoPayload& body) const;
    // Sequence bounds as given, in decimal; never marks the messages notified.
    QCoro::Task<ApiResult<MessagesBySequenceV6Response>>
    getMessagesBySequenceV6(const QString& conversationId, qint64 sequenceFrom,
                            qint64 sequenceTo) const;
    QCoro::Task<ApiResult<wire::List<MessageV6>>>
    getMessagesByIdsV6(const GetMessagesByIdsV5Payload& body) const;
    // A page of 200 messages of the conversation from `date` (UTC) in `direction`.
    QCoro::Task<ApiResult<MessagesResponseV6>>
    getMessagesV6(const DateTime& date, Direction direction, const QString& conversationId) const;
    // The update feed; date, cursor and conversation are sent only when given.
    QCoro::Task<ApiResult<MessagesResponseV6>>
    getMessageUpdatesV6(const std::optional<DateTime>& date, const std::optional<QString>& cursor,
                        Direction direction, qint64 limit,
                        const std::optional<QString>& conversationId) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
