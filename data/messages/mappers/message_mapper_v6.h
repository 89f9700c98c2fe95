#pragma once

#include "api_client/src/model/message_kind.h"
#include "api_client/wire/wire_types.h"
#include "domain/messages/message.h"
#include "domain/messages/message_side_records.h"

namespace ondrel::api_client {
class AttachmentV6;
class MessageContentV6;
class MessageTimeCode;
class MessageV6;
} // namespace ondrel::api_client

namespace ondrel {

// The first client's `MessageV6` answers (message reads, the single-request upload, saving to
// voice memos) as `Message`s, and a message read in another language as its rendition there.
class MessageMapperV6
{
public:
    static Message fromV6Message(const api_client::MessageV6& message);
    static QList<Message> fromV6MessageList(const wire::List<api_client::MessageV6>& messages);
    // The content read in another language; without content an empty language, nothing to read
    // and not the original.
    static MessageLanguageTranscript languageTranscriptFromV6(const api_client::MessageV6& message);

    // Text for the text kind, audio for the audio kind; other kinds are text when they carry no
    // audio address but a transcript.
    static bool isTextMessage(api_client::MessageKind kind,
                              const std::optional<api_client::MessageContentV6>& content);
    // None without content or without an address; the format is what follows the last "." of
    // the file address.
    static std::optional<MessageAudio>
    audioFromContent(const std::optional<api_client::MessageContentV6>& content);
    static QList<TranscriptionTimeCodes>
    rawTimeCodes(const std::optional<wire::List<api_client::MessageTimeCode>>& timeCodes);
    // None when nothing is left of the list.
    static std::optional<QList<Attachment>>
    fromV6Attachments(const std::optional<wire::List<api_client::AttachmentV6>>& attachments,
                      const std::optional<QString>& conversationId, const QString& messageId);

    // The last-heard time of a message the signed-in user never heard: the Unix epoch, UTC.
    static const DateTime& neverHeard();
};

} // namespace ondrel
