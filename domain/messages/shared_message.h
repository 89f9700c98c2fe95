#pragma once

#include "domain/attachments/attachment.h"
#include "domain/messages/message_audio.h"
#include "domain/messages/transcription_time_codes.h"

#include <QStringList>

namespace ondrel {

// Where a forwarded message came from.
struct OriginalMessageInfo
{
    QString messageId = {};
    std::optional<QString> channelId = {};
    QString workspaceId = {};

    bool operator==(const OriginalMessageInfo&) const = default;
    // {"messageId", "channelId", "workspaceId"}.
    json::Json toMap() const;
    static Result<OriginalMessageInfo> fromMap(const json::Json& map);
    // The map as JSON text.
    QByteArray toJson() const;
    static Result<OriginalMessageInfo> fromJson(const QByteArray& text);
};

// One of the service's time-code objects, kept as it came so a stored copy writes back exactly
// what was read; its words are read out for the transcript text.
struct RawTimeCode
{
    std::optional<QString> words = {};
    // The object as compact JSON text.
    QByteArray json = {};

    static Result<RawTimeCode> fromJson(const json::Json& value);
    static RawTimeCode of(const TranscriptionTimeCodes& codes);

    bool operator==(const RawTimeCode&) const = default;
};

// The frozen copy of a message that a forward carries; the forwards store keeps its JSON form.
struct SharedMessage
{
    QList<Attachment> attachments = {};
    std::optional<QString> name = {};
    bool isTextMessage = false;
    std::optional<MessageAudio> audio = {};
    std::optional<QString> transcript = {};
    QList<RawTimeCode> rawTimeCodes = {};
    std::optional<QString> aiSummary = {};
    std::optional<QString> language = {};
    QStringList availableLanguages = {};
    bool isOriginalLanguage = true;
    qint64 durationMs = 0;
    QString creatorId = {};
    std::optional<OriginalMessageInfo> originalMessageInfo = {};
    // Milliseconds since the epoch.
    qint64 createdAt = 0;
    DateTime lastUpdatedAt = {};

    // The transcript when not empty, else the text of the time codes when there are any.
    std::optional<QString> defaultTranscription() const;
    QString timecodeText() const;

    bool operator==(const SharedMessage&) const = default;
    // Every key always; "originalMessageInfo" as a string holding its JSON, not as an object.
    json::Json toJson() const;
    // "creatorId", "createdAt" and "lastUpdatedAt" are required.
    static Result<SharedMessage> fromJson(const json::Json& value);
};

enum class MessageForwardVisibility { conversation, public_, unknown };
inline constexpr EnumTable<MessageForwardVisibility, 2> kMessageForwardVisibilityTexts{{
    {MessageForwardVisibility::conversation, "conversation"},
    {MessageForwardVisibility::public_, "public"},
}};
// Any other text is `unknown`.
MessageForwardVisibility messageForwardVisibilityFromText(QStringView text);

// A message forwarded with a frozen copy.
struct MessageForward
{
    QString id = {};
    // User id.
    QString forwardedBy = {};
    MessageForwardVisibility visibility = MessageForwardVisibility::unknown;
    std::optional<QString> conversationId = {};
    // Milliseconds since the epoch.
    qint64 createdAt = 0;
    qint64 lastUpdatedAt = 0;
    // End of access to the forward.
    std::optional<qint64> endAccessAt = {};
    SharedMessage forwardedMessage = {};

    bool operator==(const MessageForward&) const = default;
};

} // namespace ondrel
