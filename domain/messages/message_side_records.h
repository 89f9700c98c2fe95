#pragma once

#include "domain/messages/message.h"

#include <QMap>

// Small records that travel with messages between the message data layer, the message store,
// the player and the screens.
namespace ondrel {

// A message as read in one language; the translation cache keeps it as a row.
struct MessageLanguageTranscript
{
    // Empty when the service gave none.
    QString language = {};
    std::optional<QString> transcript = {};
    QList<TranscriptionTimeCodes> rawTimeCodes = {};
    std::optional<QString> aiSummary = {};
    bool isOriginalLanguage = false;
    // A voiced translation.
    std::optional<MessageAudio> audio = {};

    bool operator==(const MessageLanguageTranscript&) const = default;
};

// The narrow part of a stored message row that the message store's index keeps per message.
struct MessageProjection
{
    QString id = {};
    std::optional<QString> conversationId = {};
    // 0 or less: not sequenced yet.
    qint64 channelSequence = 0;
    // Milliseconds since the epoch.
    qint64 messageTs = 0;
    QString creatorId = {};
    // The stored status text.
    QString status = {};
    bool notify = false;
    std::optional<QString> parentMessageId = {};

    // Neither deleted nor canceled.
    bool isLive() const
    {
        return status != QLatin1String("deleted") && status != QLatin1String("canceled");
    }
    bool operator==(const MessageProjection&) const = default;
};

// Combines the eight fields in order; equal projections hash alike.
std::size_t qHash(const MessageProjection& projection, std::size_t seed = 0) noexcept;

// The light form of a stored message that lists and the first-message look-up use; made from the
// row's columns and its label rows without decoding the stored document.
struct MessageListEntry
{
    QString messageId = {};
    // Empty when the row has none.
    QString conversationId = {};
    qint64 channelSequence = 0;
    QString status = {};
    QString creatorId = {};
    qint64 messageTs = 0;
    std::optional<QString> parentMessageId = {};
    qint64 durationMs = 0;
    QStringList labelIds = {};

    bool operator==(const MessageListEntry&) const = default;
};

// A heard-state change of one message.
struct MessageHeardStatus
{
    QString messageId = {};
    CaughtUpStatus caughtUpStatus = CaughtUpStatus::none;
    qint64 channelSequence = 0;
    DateTime lastHeardAt = {};
    bool notify = false;
    qint64 heardMs = 0;
};

// One page of recent messages.
struct RecentMessagesPage
{
    QList<Message> messages = {};
    // The answer's "next_cursor".
    std::optional<QString> nextCursor = {};
    // The answer's "has_more".
    bool hasMore = false;
};

// A search hit by id.
struct MessageId
{
    QString messageId = {};
    DateTime lastUpdatedAt = {};
};

// Published when mentioning users on a message failed.
struct MessageTagDeliveryFailure
{
    QString messageId = {};
    QString conversationId = {};
    qint64 taggedUsersCount = 0;
    OndrelError error = {};
};

// The audio cache's answer.
struct CachedAudio
{
    // The local audio file.
    std::optional<QString> file = {};
    // The file was already cached (false when just downloaded or when there is none).
    bool fromCache = false;
};

} // namespace ondrel
