#pragma once

#include "domain/attachments/attachment.h"
#include "domain/core/wrapped.h"
#include "domain/messages/message_audio.h"
#include "domain/messages/message_enums.h"
#include "domain/messages/message_extras.h"
#include "domain/messages/transcription_time_codes.h"

#include <QStringList>
#include <chrono>

namespace ondrel {

// One voice or text message as screens, players and stores see it.
struct Message
{
    // The service's id; the client id while it is still being sent from this device.
    QString messageId = {};
    QString creatorId = {};
    // Creation time, milliseconds since the epoch (UTC), rounded down.
    qint64 messageTs = 0;
    std::optional<DateTime> lastUpdatedAt = {};
    qint64 durationMs = 0;
    std::optional<QString> workspaceGuid = {};
    // Absent or empty outside any conversation (a voice memo).
    std::optional<QString> conversationId = {};
    // The signed-in user's listening position as the service reports it.
    qint64 serverHeardMs = 0;
    // The listening position kept on this device.
    qint64 clientHeardMs = 0;
    std::optional<bool> notify = {};
    MessageStatus status = MessageStatus::active;
    AudioDelivery audioDelivery = AudioDelivery::recording;
    // The thread parent.
    std::optional<QString> parentMessageId = {};
    QList<UserReaction> reactionSummary = {};
    std::optional<UtmData> utmData = {};
    std::optional<QList<Attachment>> attachments = {};
    // The signed-in user's private notes.
    std::optional<QString> notes = {};
    std::optional<QString> name = {};
    std::optional<DateTime> deletedAt = {};
    std::optional<bool> isTextMessage = {};
    std::optional<MessageAudio> audio = {};
    // In `language`.
    std::optional<QString> transcript = {};
    QList<TranscriptionTimeCodes> timeCodes = {};
    std::optional<QString> aiSummary = {};
    std::optional<QString> language = {};
    QStringList availableLanguages = {};
    // `language` is the spoken language.
    bool isOriginalLanguage = true;
    // The labels (playlists) the message is in.
    QStringList labelIds = {};
    // The message this one was made from (a forward's source).
    std::optional<QString> sourceMessageId = {};
    QList<UsersNotAllowedReceiveNotifications> usersNotAllowedReceiveNotifications = {};
    std::optional<CaughtUpStatus> caughtUpStatus = {};
    std::optional<QString> forwardId = {};
    std::optional<DateTime> lastHeardAt = {};
    // Position in the conversation; 0 or less until the service assigns one.
    qint64 channelSequence = 0;
    // The last change made on this device.
    std::optional<DateTime> clientUpdatedAt = {};
    // Voice-memo folder.
    std::optional<QString> folderId = {};
    std::optional<MessageType> type = {};
    // Users mentioned in it.
    QStringList taggedUserIds = {};
    // The client id under which this device made it.
    std::optional<QString> clientId = {};
    std::optional<QString> wordCloud = {};
    bool wordCloudIsTopic = false;
    // The record carries the signed-in user's own state of the message (notify flag, labels,
    // notes, heard positions). Only a newer message read without "notify" lacks it; never stored.
    bool hasUserState = true;

    // Only the audio and the folder can be cleared; fields without an entry here are copied.
    struct Changes
    {
        std::optional<QList<Attachment>> attachments = {};
        std::optional<Wrapped<MessageAudio>> audio = {};
        std::optional<AudioDelivery> audioDelivery = {};
        std::optional<CaughtUpStatus> caughtUpStatus = {};
        std::optional<qint64> channelSequence = {};
        std::optional<qint64> clientHeardMs = {};
        std::optional<DateTime> clientUpdatedAt = {};
        std::optional<qint64> durationMs = {};
        std::optional<Wrapped<QString>> folderId = {};
        std::optional<QString> forwardId = {};
        std::optional<QStringList> labelIds = {};
        std::optional<DateTime> lastHeardAt = {};
        std::optional<DateTime> lastUpdatedAt = {};
        std::optional<QString> name = {};
        std::optional<QString> notes = {};
        std::optional<bool> notify = {};
        std::optional<QList<UserReaction>> reactionSummary = {};
        std::optional<qint64> serverHeardMs = {};
        std::optional<MessageStatus> status = {};
        std::optional<QStringList> taggedUserIds = {};
        std::optional<QString> transcript = {};
        std::optional<QString> workspaceGuid = {};
    };
    Message copyWith(const Changes& changes) const;

    std::chrono::milliseconds duration() const { return std::chrono::milliseconds(durationMs); }
    bool hasConversation() const { return conversationId && !conversationId->isEmpty(); }
    bool isVoiceMemo() const { return type == MessageType::voicememo; }
    bool hasAttachments() const { return attachments && !attachments->isEmpty(); }
    bool hasReactions() const { return !reactionSummary.isEmpty(); }
    MessageContentType contentType() const
    {
        return isTextMessage == true ? MessageContentType::text : MessageContentType::audio;
    }
    // Attachments, and no audio or no transcript to show.
    bool isAttachmentMessage() const;
    // No audio, or audio without transcript and time codes.
    bool isEmptyMessage() const;
    bool hasPlayableAudio() const;
    // Shown before the service has placed it: no sequence yet and still being sent.
    bool isOptimistic() const;
    QString timecodeText() const;
    // The transcript, else the text of the time codes.
    std::optional<QString> defaultTranscription() const;
    // "Message: " and the default transcription ("null" without one).
    QString toString() const;

    // Only the id, the three times and the tagged users count: a message is the same message
    // while the service and this device have not changed it, whatever else differs.
    bool operator==(const Message& other) const;
};

// Ascending by `messageTs`.
QList<Message> sortedOldestToNewest(QList<Message> messages);

} // namespace ondrel
