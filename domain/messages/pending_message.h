#pragma once

#include "domain/messages/message_enums.h"
#include "domain/messages/send_queue_enums.h"
#include "domain/messages/transcription_time_codes.h"

#include <QStringList>

namespace ondrel {

class Clock;

// Campaign data to send with a pending message.
struct MessageData
{
    std::optional<QString> utmSource = {};
    std::optional<QString> utmMedium = {};
    std::optional<QString> utmCampaign = {};
    std::optional<QString> utmTerm = {};
    std::optional<QString> utmContent = {};

    bool operator==(const MessageData&) const = default;
    // Exactly the five keys.
    json::Json toJson() const;
    static Result<MessageData> fromJson(const json::Json& value);
};

// One message queued on this device with its sending progress.
struct PendingMessage
{
    // When it was made on this device.
    std::optional<DateTime> createdAt = {};
    PendingMessageType type = PendingMessageType::channel;
    QString workspaceGuid = {};
    QString channelGuid = {};
    // The message replied to.
    std::optional<QString> parentMessageGuid = {};
    // The phone number it is addressed to, when it goes to one.
    std::optional<QString> forPhoneTxt = {};
    // Recorded length.
    qint64 duration = 0;
    MessageStatus status = MessageStatus::queued;
    // The local audio file of a message sent as a file.
    std::optional<QString> filePath = {};
    // The client id (a version-1 UUID made here).
    QString uniqueMessageId = {};
    std::optional<QString> transcriptionText = {};
    std::optional<bool> isPartialTranscription = {};
    QList<TranscriptionTimeCodes> transcriptionTimeCodes = {};
    std::optional<bool> isPrerecordedMessage = {};
    std::optional<QString> messageName = {};
    std::optional<bool> isTextMessage = {};
    // Scheduled delivery.
    std::optional<DateTime> releaseDate = {};
    std::optional<bool> isVoicemail = {};
    // The id the service gave it once started.
    std::optional<QString> serverGuid = {};
    std::optional<MessageData> messageData = {};
    qint64 sendAttempts = 0;
    // Packets recorded so far.
    qint64 totalPackets = 0;
    // Packets the service acknowledged.
    qint64 packetsSent = 0;
    // Key of the HTTP chunk-upload stream.
    std::optional<QString> streamKey = {};
    AudioDelivery audioDelivery = AudioDelivery::streaming;
    std::optional<QString> label = {};
    // The end of stream has been sent.
    std::optional<bool> streamFinished = {};
    // When the recording was completed.
    std::optional<DateTime> completedAt = {};
    // No retry before this time.
    std::optional<DateTime> minimumRetryTime = {};
    // The signed-in user who queued it.
    QString userGuid = {};
    // Voice-memo folder.
    std::optional<QString> folderId = {};
    QStringList taggedUserIds = {};
    std::optional<EndStreamReason> endStreamReason = {};
    std::optional<StartAttemptState> startAttemptState = {};
    std::optional<qint64> lastStartStatusCode = {};

    bool isVoiceMemo() const { return type == PendingMessageType::voiceMemo; }
    // The creation time, or now when it has none.
    DateTime createdDate(const Clock& clock) const;
    // A completed voice recording counts from its completion, everything else from creation.
    DateTime startedSendingDate(const Clock& clock) const;

    bool operator==(const PendingMessage&) const = default;
};

// The send order: earlier creation first, a message without a creation time before those with
// one, and the client id (ordinal) between equals. Negative, zero or positive.
int comparePendingMessagesBySendOrder(const PendingMessage& a, const PendingMessage& b);
QList<PendingMessage> inSendOrder(QList<PendingMessage> messages);

} // namespace ondrel
