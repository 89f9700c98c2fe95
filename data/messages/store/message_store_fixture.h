#pragma once

// Messages for the message store's tests: complete records as the service's mappers make them.
#include "data/messages/store/message_row_mapper.h"
#include "domain/messages/message.h"

namespace ondrel::message_store_testing {

inline DateTime utcMs(qint64 ms)
{
    return DateTime::fromMillisecondsSinceEpoch(ms, true);
}

// A stored-ready message: the three times, the workspace and the notify flag are set.
inline Message messageOf(const QString& id, const QString& conversation = QStringLiteral("c1"),
                         qint64 sequence = 1, qint64 updatedMs = 1'700'000'000'000)
{
    return Message{
        .messageId = id,
        .creatorId = QStringLiteral("u1"),
        .messageTs = 1'700'000'000'000 + sequence * 1000,
        .lastUpdatedAt = utcMs(updatedMs),
        .durationMs = 1500,
        .workspaceGuid = QStringLiteral("w1"),
        .conversationId = conversation,
        .notify = false,
        .status = MessageStatus::active,
        .isTextMessage = false,
        .transcript = QStringLiteral("hello ") + id,
        .lastHeardAt = utcMs(updatedMs),
        .channelSequence = sequence,
        .clientUpdatedAt = utcMs(updatedMs),
    };
}

// Every kind of field filled: attachments, labels, audio, reactions, campaign data, a parent.
inline Message richMessage(const QString& id)
{
    Message m = messageOf(id, QStringLiteral("c-rich"), 42, 1'700'000'123'456);
    m.lastUpdatedAt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'123'456'789, true);
    m.parentMessageId = QStringLiteral("p-1");
    m.sourceMessageId = QStringLiteral("s-1");
    m.clientId = QStringLiteral("client-") + id;
    m.notes = QStringLiteral("notes ü");
    m.name = QStringLiteral("Standup");
    m.notify = true;
    m.isTextMessage = false;
    m.type = MessageType::channel;
    m.caughtUpStatus = CaughtUpStatus::some;
    m.serverHeardMs = 700;
    m.clientHeardMs = 900;
    m.labelIds = {QStringLiteral("l-a"), QStringLiteral("l-b")};
    m.taggedUserIds = {QStringLiteral("u2")};
    m.reactionSummary = {
        UserReaction{.reactionId = QStringLiteral("r1"), .userId = QStringLiteral("u2")}};
    m.utmData = UtmData{.source = QStringLiteral("a")};
    m.audio = MessageAudio{.id = QStringLiteral("au"),
                           .url = QStringLiteral("https://media.example/a.ogg"),
                           .durationMs = 1500,
                           .waveformPercentages = {0.0, 1.0},
                           .format = QStringLiteral("ogg")};
    m.attachments = QList<Attachment>{Attachment{.link = QStringLiteral("https://example.org"),
                                                 .guid = QStringLiteral("g1"),
                                                 .type = AttachmentType::link,
                                                 .status = AttachmentStatus::complete,
                                                 .createdAt = utcMs(1'700'000'000'000),
                                                 .percentComplete = 50.5,
                                                 .lengthInBytes = 12}};
    m.folderId = QStringLiteral("f1");
    m.forwardId = QStringLiteral("fw1");
    m.availableLanguages = {QStringLiteral("en")};
    m.language = QStringLiteral("en");
    return m;
}

} // namespace ondrel::message_store_testing
