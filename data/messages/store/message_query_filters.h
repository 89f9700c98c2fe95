#pragma once

// The conditions the message store's queries are made of. Each is a fixed SQL fragment over the
// "messages" table whose "?" take bound values; none ever holds text from outside.
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_store_sql.h"
#include "platform/sqlite/companion.h"

namespace ondrel::message_filters {

// `a` AND `b` (the order, limit and values of `a` kept, `b`'s values after `a`'s).
inline MessageFilter both(MessageFilter a, const MessageFilter& b)
{
    if (b.where.isEmpty()) {
        return a;
    }
    a.where = a.where.isEmpty() ? b.where
                                : QStringLiteral("(") + a.where + QStringLiteral(") AND (") +
                                      b.where + QStringLiteral(")");
    a.values.insert(a.values.end(), b.values.begin(), b.values.end());
    return a;
}

inline MessageFilter where(QString condition, std::vector<sqlite::SqlValue> values = {})
{
    return MessageFilter{
        .where = std::move(condition), .values = std::move(values), .orderBy = {}, .limit = {}};
}

inline MessageFilter ordered(MessageFilter filter, QString orderBy,
                             std::optional<int> limit = std::nullopt)
{
    filter.orderBy = std::move(orderBy);
    filter.limit = limit;
    return filter;
}

// Neither deleted nor canceled: every other status is live.
inline MessageFilter isLive()
{
    return where(QStringLiteral("status NOT IN (?, ?)"),
                 {QStringLiteral("deleted"), QStringLiteral("canceled")});
}

inline MessageFilter inConversation(const QString& conversationId)
{
    return where(QStringLiteral("conversation_id = ?"), {conversationId});
}

inline MessageFilter isVoiceMemo()
{
    return where(QStringLiteral("message_type = ?"), {QStringLiteral("voicememo")});
}

// A row without a type is not a voice memo.
inline MessageFilter isNotVoiceMemo()
{
    return where(QStringLiteral("(message_type IS NULL OR NOT (message_type = ?))"),
                 {QStringLiteral("voicememo")});
}

inline MessageFilter notifies()
{
    return where(QStringLiteral("notify = ?"), {qint64(1)});
}

inline MessageFilter notCreatedBy(const QString& userId)
{
    return where(QStringLiteral("NOT (creator_id = ?)"), {userId});
}

// Any status; with a conversation, only its rows.
inline MessageFilter notified(const std::optional<QString>& conversationId)
{
    return conversationId ? both(notifies(), inConversation(*conversationId)) : notifies();
}

// Live rows of the conversation beyond the seen line that others wrote.
inline MessageFilter unseen(const QString& conversationId, const QString& currentUserId,
                            qint64 seenSequence)
{
    return both(both(both(inConversation(conversationId), isLive()),
                     where(QStringLiteral("channel_sequence > ?"), {seenSequence})),
                notCreatedBy(currentUserId));
}

// The root and its replies, any status.
inline MessageFilter discussion(const QString& messageId)
{
    return where(QStringLiteral("(parent_message_id = ? OR id = ?)"), {messageId, messageId});
}

inline MessageFilter hasAnyLabel(const QStringList& labelIds)
{
    return where(QStringLiteral("EXISTS (SELECT 1 FROM message_labels WHERE "
                                "message_labels.message_id = messages.id AND "
                                "message_labels.label_id IN (") +
                     sqlite::placeholderList(labelIds.size()) + QStringLiteral("))"),
                 message_store_sql::textValues(labelIds));
}

inline MessageFilter inProgress(const std::optional<QString>& excludedCreatorId)
{
    MessageFilter filter =
        both(where(QStringLiteral("status = ?"), {QStringLiteral("inprogress")}), isNotVoiceMemo());
    return excludedCreatorId ? both(std::move(filter), notCreatedBy(*excludedCreatorId)) : filter;
}

// `column` is one of `values` (a fixed column name from the caller's code).
inline MessageFilter columnIn(const QString& column, const QStringList& values)
{
    return where(column + QStringLiteral(" IN (") + sqlite::placeholderList(values.size()) +
                     QStringLiteral(")"),
                 message_store_sql::textValues(values));
}

// "SELECT <columns> FROM messages [WHERE ...] [ORDER BY ...] [LIMIT ?]" with its values.
inline sqlite::BoundStatement select(const QString& columns, const MessageFilter& filter)
{
    sqlite::BoundStatement statement{
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM messages"), filter.values};
    if (!filter.where.isEmpty()) {
        statement.sql += QStringLiteral(" WHERE ") + filter.where;
    }
    if (!filter.orderBy.isEmpty()) {
        statement.sql += QStringLiteral(" ORDER BY ") + filter.orderBy;
    }
    if (filter.limit) {
        statement.sql += QStringLiteral(" LIMIT ?");
        statement.values.emplace_back(qint64(*filter.limit));
    }
    return statement;
}

// A stream of one value that then completes (an answer to an empty input, without a query).
template <typename T> Stream<T> onlyValue(T value)
{
    return ondrel::detail::makeStream<T>(
        [value](const std::shared_ptr<ondrel::detail::Sink<T>>& sink) {
            ondrel::detail::LoopRef().post([sink, value] {
                sink->deliver(value);
                sink->complete();
            });
        });
}

// Orders.
inline QString bySequence()
{
    return QStringLiteral("channel_sequence ASC");
}
inline QString bySequenceNewestFirst()
{
    return QStringLiteral("channel_sequence DESC");
}
inline QString newestFirst()
{
    return QStringLiteral("message_ts DESC");
}
inline QString oldestUpdateFirst()
{
    return QStringLiteral("last_updated_at ASC");
}

} // namespace ondrel::message_filters
