#include "domain/messages/message.h"

#include <algorithm>

namespace ondrel {

Message Message::copyWith(const Changes& c) const
{
    Message copy = *this;
    copy.attachments = keepOr(c.attachments, attachments);
    copy.audio = pick(c.audio, audio);
    copy.audioDelivery = pick(c.audioDelivery, audioDelivery);
    copy.caughtUpStatus = keepOr(c.caughtUpStatus, caughtUpStatus);
    copy.channelSequence = pick(c.channelSequence, channelSequence);
    copy.clientHeardMs = pick(c.clientHeardMs, clientHeardMs);
    copy.clientUpdatedAt = keepOr(c.clientUpdatedAt, clientUpdatedAt);
    copy.durationMs = pick(c.durationMs, durationMs);
    copy.folderId = pick(c.folderId, folderId);
    copy.forwardId = keepOr(c.forwardId, forwardId);
    copy.labelIds = pick(c.labelIds, labelIds);
    copy.lastHeardAt = keepOr(c.lastHeardAt, lastHeardAt);
    copy.lastUpdatedAt = keepOr(c.lastUpdatedAt, lastUpdatedAt);
    copy.name = keepOr(c.name, name);
    copy.notes = keepOr(c.notes, notes);
    copy.notify = keepOr(c.notify, notify);
    copy.reactionSummary = pick(c.reactionSummary, reactionSummary);
    copy.serverHeardMs = pick(c.serverHeardMs, serverHeardMs);
    copy.status = pick(c.status, status);
    copy.taggedUserIds = pick(c.taggedUserIds, taggedUserIds);
    copy.transcript = keepOr(c.transcript, transcript);
    copy.workspaceGuid = keepOr(c.workspaceGuid, workspaceGuid);
    return copy;
}

bool Message::isAttachmentMessage() const
{
    return hasAttachments() && (!audio || !transcript || transcript->isEmpty());
}

bool Message::isEmptyMessage() const
{
    if (!audio) {
        return true;
    }
    if (!transcript || transcript->isEmpty()) {
        return timeCodes.isEmpty();
    }
    return false;
}

bool Message::hasPlayableAudio() const
{
    return audio && ((audio->url && !audio->url->isEmpty()) ||
                     (audio->streamingUrl && !audio->streamingUrl->isEmpty()));
}

bool Message::isOptimistic() const
{
    return channelSequence < 1 &&
           (status == MessageStatus::queued || status == MessageStatus::inprogress ||
            status == MessageStatus::processing || status == MessageStatus::paused);
}

QString Message::timecodeText() const
{
    QList<std::optional<QString>> words;
    words.reserve(timeCodes.size());
    for (const TranscriptionTimeCodes& segment : timeCodes) {
        words.append(segment.words);
    }
    return ondrel::timecodeText(words);
}

std::optional<QString> Message::defaultTranscription() const
{
    if (transcript && !transcript->isEmpty()) {
        return transcript;
    }
    if (!timeCodes.isEmpty()) {
        return timecodeText();
    }
    return std::nullopt;
}

QString Message::toString() const
{
    return QStringLiteral("Message: ") + defaultTranscription().value_or(QStringLiteral("null"));
}

bool Message::operator==(const Message& o) const
{
    return messageId == o.messageId && lastUpdatedAt == o.lastUpdatedAt &&
           lastHeardAt == o.lastHeardAt && clientUpdatedAt == o.clientUpdatedAt &&
           taggedUserIds == o.taggedUserIds;
}

QList<Message> sortedOldestToNewest(QList<Message> messages)
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const Message& a, const Message& b) { return a.messageTs < b.messageTs; });
    return messages;
}

} // namespace ondrel
