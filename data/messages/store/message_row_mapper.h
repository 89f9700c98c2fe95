#pragma once

#include "domain/messages/message.h"
#include "domain/messages/message_side_records.h"
#include "platform/sqlite/companion.h"
#include "platform/sqlite/row.h"

#include <vector>

namespace ondrel {

// One row of "messages", column for column. Times are whole milliseconds since the epoch.
struct MessageRow
{
    QString id = {};
    std::optional<QString> conversationId = {};
    qint64 channelSequence = 0;
    qint64 messageTs = 0;
    QString creatorId = {};
    QString workspaceId = {};
    std::optional<QString> parentMessageId = {};
    QString status = {};
    bool notify = false;
    qint64 durationMs = 0;
    bool isTextMessage = false;
    std::optional<QString> messageType = {};
    std::optional<QString> sourceMessageId = {};
    std::optional<QString> clientId = {};
    std::optional<QString> notes = {};
    std::optional<QString> caughtUpStatus = {};
    qint64 lastUpdatedAt = 0;
    qint64 lastHeardAt = 0;
    qint64 serverHeardMs = 0;
    qint64 clientHeardMs = 0;
    bool hasAttachments = false;
    std::optional<QString> attachmentsJson = {};
    QString payloadJson = {};

    // The same row with another payload.
    MessageRow copyWith(QString payload) const;
    // Every column, for an insert or upsert.
    sqlite::Companion toCompanion() const;
    // The columns as `selectColumns()` lists them, in that order.
    std::vector<sqlite::SqlValue> values() const;
    MessageProjection projection() const;

    // "id, conversation_id, ..., payload_json": the select list `fromValues` reads.
    static const QString& selectColumns();
    static constexpr int kColumnCount = 23;
    // A row read with `selectColumns()` first (more columns may follow); a NULL in a NOT NULL
    // column fails, naming it.
    static sqlite::SqlResult<MessageRow> fromSqlRow(const sqlite::Row& row);

    bool operator==(const MessageRow&) const = default;
};

// One row of "message_labels".
struct MessageLabelRow
{
    QString messageId = {};
    QString labelId = {};
    qint64 position = 0;

    sqlite::Companion toCompanion() const;
    bool operator==(const MessageLabelRow&) const = default;
};

// Between a `Message` and its row plus label rows. The row keeps the stored message document
// (`SembastMessageMapper`) as payload_json, without its attachments (attachments_json), label ids
// (the label rows) and client id (client_id); the other columns copy document fields for queries.
// Pure conversions.
class MessageRowMapper
{
public:
    // Fails only when the document mapper refuses the message.
    static Result<MessageRow> toDataRow(const Message& message);
    // The label ids without repeats (first occurrence counts), numbered from 0.
    static std::vector<MessageLabelRow> labelRows(const Message& message);
    // `labels` in position order. Fails when payload_json is not a JSON object, attachments_json
    // not a JSON array, or the document cannot be read.
    static Result<Message> fromRow(const MessageRow& row,
                                   const std::vector<MessageLabelRow>& labels);
    // No JSON is decoded.
    static MessageListEntry listEntryFromRow(const MessageRow& row,
                                             const std::vector<MessageLabelRow>& labels);
    // Decodes attachments_json only.
    static Result<QList<Attachment>> attachmentsFromRow(const MessageRow& row);
};

} // namespace ondrel
