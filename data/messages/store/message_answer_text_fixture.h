#pragma once

// The answers of the message store and the repository as comparable text, for tests that check
// two roads to the same answer: messages by id, list entries by id and sequence, errors by their
// message.
#include "data/messages/store/local_message_data_source.h"
#include "domain/messages/message_enums.h"
#include "domain/messages/message_interaction.h"

#include <QSet>
#include <algorithm>

namespace ondrel::message_store_testing {

// Answers as comparable text: messages by id, errors by their message.
template <typename T> QString text(const std::optional<T>& value);
template <typename T> QString text(const QList<T>& values);
template <typename T> QString text(const Result<T>& result);
template <typename T> QString text(const std::pair<QString, T>& keyed);

inline QString text(const QString& value)
{
    return value;
}
inline QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString text(qint64 value)
{
    return QString::number(value);
}
inline QString text(const Message& message)
{
    return message.messageId;
}
inline QString text(const MessagePtr& message)
{
    return message ? message->messageId : QStringLiteral("null");
}
inline QString text(const MessageListEntry& entry)
{
    return entry.messageId + QLatin1Char('@') + QString::number(entry.channelSequence);
}
inline QString text(const Attachment& attachment)
{
    return attachment.guid;
}
inline QString text(const DateTime& time)
{
    return time.toIso8601String();
}
inline QString text(const UnseenCount& unseen)
{
    return QString::number(unseen.count) + QLatin1Char('/') +
           (unseen.firstSeq ? QString::number(*unseen.firstSeq) : QStringLiteral("none"));
}
inline QString text(const ThreadPositioning& thread)
{
    QStringList replies;
    for (qint64 sequence : thread.allReplySequences()) {
        replies << QString::number(sequence);
    }
    return thread.parentId + QLatin1Char(':') + replies.join(QLatin1Char(','));
}
inline QString text(const QSet<QString>& values)
{
    QStringList sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    return text(sorted);
}
inline QString text(MessageStatus status)
{
    return enumToText(kMessageStatusNames, status);
}
inline QString text(const MessageAudio& audio)
{
    return audio.id.value_or(QStringLiteral("no id"));
}
inline QString text(const MessageInteraction& interaction)
{
    return interaction.userId;
}
inline QString text(const OndrelError& error)
{
    return QStringLiteral("error: ") + error.message;
}
template <typename T> QString text(const std::optional<T>& value)
{
    return value ? text(*value) : QStringLiteral("none");
}
template <typename T> QString text(const QList<T>& values)
{
    QStringList parts;
    for (const T& value : values) {
        parts << text(value);
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
template <typename T> QString text(const std::pair<QString, T>& keyed)
{
    return keyed.first + QLatin1Char('=') + text(keyed.second);
}
template <typename T> QString text(const Result<T>& result)
{
    return result ? text(*result) : text(result.error());
}

} // namespace ondrel::message_store_testing
