#include "data/messages/store/message_row_mapper.h"

#include "data/messages/mappers/mapping_failure.h"
#include "data/messages/mappers/sembast_message_mapper.h"
#include "data/messages/store/message_document_text.h"
#include "domain/core/json_utils.h"

#include <QSet>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::SqlValue;

// The three document keys a row keeps elsewhere.
constexpr const char* kAttachmentsKey = "attachments";
constexpr const char* kLabelIdsKey = "labelIds";
constexpr const char* kClientIdKey = "clientId";

QString jsonText(const json::Json& value)
{
    return QString::fromUtf8(json::dump(value));
}

OndrelError rowFailure(const MessageRow& row, const QString& reason)
{
    return mappingFailure(QStringLiteral("Stored message %1").arg(row.id), reason);
}

// The decoded attachments_json, which must be a JSON array.
Result<json::Json> attachmentsJsonOf(const MessageRow& row)
{
    if (!row.attachmentsJson) {
        return json::Json();
    }
    auto decoded = json::parse(row.attachmentsJson->toUtf8());
    if (!decoded) {
        return failure(rowFailure(row, decoded.error().message));
    }
    if (!decoded->is_array()) {
        return failure(rowFailure(row, QStringLiteral("attachments_json is not a JSON array")));
    }
    return std::move(*decoded);
}

} // namespace

MessageRow MessageRow::copyWith(QString payload) const
{
    MessageRow copy = *this;
    copy.payloadJson = std::move(payload);
    return copy;
}

const QString& MessageRow::selectColumns()
{
    static const QString columns = QStringLiteral(
        "id, conversation_id, channel_sequence, message_ts, creator_id, workspace_id, "
        "parent_message_id, status, notify, duration_ms, is_text_message, message_type, "
        "source_message_id, client_id, notes, caught_up_status, last_updated_at, last_heard_at, "
        "server_heard_ms, client_heard_ms, has_attachments, attachments_json, payload_json");
    return columns;
}

std::vector<SqlValue> MessageRow::values() const
{
    return {id,
            conversationId,
            channelSequence,
            messageTs,
            creatorId,
            workspaceId,
            parentMessageId,
            status,
            notify,
            durationMs,
            isTextMessage,
            messageType,
            sourceMessageId,
            clientId,
            notes,
            caughtUpStatus,
            lastUpdatedAt,
            lastHeardAt,
            serverHeardMs,
            clientHeardMs,
            hasAttachments,
            attachmentsJson,
            payloadJson};
}

sqlite::Companion MessageRow::toCompanion() const
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    return sqlite::Companion::ofColumns(names, values());
}

MessageProjection MessageRow::projection() const
{
    return MessageProjection{.id = id,
                             .conversationId = conversationId,
                             .channelSequence = channelSequence,
                             .messageTs = messageTs,
                             .creatorId = creatorId,
                             .status = status,
                             .notify = notify,
                             .parentMessageId = parentMessageId};
}

sqlite::SqlResult<MessageRow> MessageRow::fromSqlRow(const sqlite::Row& row)
{
    static const QStringList names = selectColumns().split(QStringLiteral(", "));
    auto columns = sqlite::PositionalRow::of(row, names, QStringLiteral("messages"));
    if (!columns) {
        return std::unexpected(columns.error());
    }
    auto integer = [&](int i) { return columns->integer(i); };
    auto text = [&](int i) { return columns->text(i); };
    auto optText = [&](int i) { return columns->optText(i); };
    return columns->finish(MessageRow{
        .id = text(0),
        .conversationId = optText(1),
        .channelSequence = integer(2),
        .messageTs = integer(3),
        .creatorId = text(4),
        .workspaceId = text(5),
        .parentMessageId = optText(6),
        .status = text(7),
        .notify = integer(8) != 0,
        .durationMs = integer(9),
        .isTextMessage = integer(10) != 0,
        .messageType = optText(11),
        .sourceMessageId = optText(12),
        .clientId = optText(13),
        .notes = optText(14),
        .caughtUpStatus = optText(15),
        .lastUpdatedAt = integer(16),
        .lastHeardAt = integer(17),
        .serverHeardMs = integer(18),
        .clientHeardMs = integer(19),
        .hasAttachments = integer(20) != 0,
        .attachmentsJson = optText(21),
        .payloadJson = text(22),
    });
}

sqlite::Companion MessageLabelRow::toCompanion() const
{
    sqlite::Companion companion;
    companion.set(QStringLiteral("message_id"), messageId)
        .set(QStringLiteral("label_id"), labelId)
        .set(QStringLiteral("position"), position);
    return companion;
}

Result<MessageRow> MessageRowMapper::toDataRow(const Message& original)
{
    const Message message = original.caughtUpStatus
                                ? original
                                : original.copyWith({.caughtUpStatus = CaughtUpStatus::none});
    Result<json::Json> document = SembastMessageMapper::toSembast(message);
    if (!document) {
        return failure(document.error());
    }
    json::Json attachments = (*document)[kAttachmentsKey];
    document->erase(kAttachmentsKey);
    document->erase(kLabelIdsKey);
    document->erase(kClientIdKey);
    const bool hasAttachments = attachments.is_array() && !attachments.empty();
    return MessageRow{
        .id = message.messageId,
        .conversationId = message.conversationId,
        .channelSequence = message.channelSequence,
        .messageTs = message.messageTs,
        .creatorId = message.creatorId,
        .workspaceId = message.workspaceGuid.value_or(QString()),
        .parentMessageId = message.parentMessageId,
        .status = enumToText(kMessageStatusNames, message.status),
        .notify = message.notify.value_or(false),
        .durationMs = message.durationMs,
        .isTextMessage = message.isTextMessage.value_or(false),
        .messageType = message.type ? std::optional(enumToText(kMessageTypeNames, *message.type))
                                    : std::nullopt,
        .sourceMessageId = message.sourceMessageId,
        .clientId = message.clientId,
        .notes = message.notes,
        .caughtUpStatus = enumToText(kCaughtUpStatusNames, *message.caughtUpStatus),
        .lastUpdatedAt = message.lastUpdatedAt->millisecondsSinceEpoch(),
        .lastHeardAt = message.lastHeardAt->millisecondsSinceEpoch(),
        .serverHeardMs = message.serverHeardMs,
        .clientHeardMs = message.clientHeardMs,
        .hasAttachments = hasAttachments,
        .attachmentsJson = hasAttachments ? std::optional(jsonText(attachments)) : std::nullopt,
        .payloadJson = jsonText(*document),
    };
}

std::vector<MessageLabelRow> MessageRowMapper::labelRows(const Message& message)
{
    std::vector<MessageLabelRow> rows;
    QSet<QString> seen;
    for (const QString& label : message.labelIds) {
        if (seen.contains(label)) {
            continue;
        }
        seen.insert(label);
        rows.push_back(MessageLabelRow{
            .messageId = message.messageId, .labelId = label, .position = qint64(rows.size())});
    }
    return rows;
}

Result<Message> MessageRowMapper::fromRow(const MessageRow& row,
                                          const std::vector<MessageLabelRow>& labels)
{
    // The document as the store writes it is read straight from its text; anything else (and
    // every failure, with its reason) through the tree below.
    MessageDocumentText::RowParts parts{.labelIds = {}, .clientId = row.clientId};
    parts.labelIds.reserve(qsizetype(labels.size()));
    for (const MessageLabelRow& label : labels) {
        parts.labelIds.append(label.labelId);
    }
    bool attachmentsRead = true;
    if (row.attachmentsJson) {
        Result<QList<Attachment>> attachments = attachmentsFromRow(row);
        attachmentsRead = attachments.has_value();
        if (attachmentsRead) {
            parts.attachments = std::move(*attachments);
        }
    }
    if (attachmentsRead) {
        const QByteArray document = row.payloadJson.toUtf8();
        if (std::optional<Message> read = MessageDocumentText::read(
                std::string_view(document.constData(), std::size_t(document.size())),
                std::move(parts))) {
            return std::move(*read);
        }
    }
    auto payload = json::parse(row.payloadJson.toUtf8());
    if (!payload) {
        return failure(rowFailure(row, payload.error().message));
    }
    if (!payload->is_object()) {
        return failure(rowFailure(row, QStringLiteral("payload_json is not a JSON object")));
    }
    Result<json::Json> attachments = attachmentsJsonOf(row);
    if (!attachments) {
        return failure(attachments.error());
    }
    (*payload)[kAttachmentsKey] = std::move(*attachments);
    json::Json labelIds = json::Json::array();
    for (const MessageLabelRow& label : labels) {
        labelIds.push_back(json::fromQString(label.labelId));
    }
    (*payload)[kLabelIdsKey] = std::move(labelIds);
    (*payload)[kClientIdKey] = row.clientId ? json::fromQString(*row.clientId) : json::Json();
    return SembastMessageMapper::mapFromJson(*payload);
}

MessageListEntry MessageRowMapper::listEntryFromRow(const MessageRow& row,
                                                    const std::vector<MessageLabelRow>& labels)
{
    QStringList labelIds;
    labelIds.reserve(qsizetype(labels.size()));
    for (const MessageLabelRow& label : labels) {
        labelIds.append(label.labelId);
    }
    return MessageListEntry{.messageId = row.id,
                            .conversationId = row.conversationId.value_or(QString()),
                            .channelSequence = row.channelSequence,
                            .status = row.status,
                            .creatorId = row.creatorId,
                            .messageTs = row.messageTs,
                            .parentMessageId = row.parentMessageId,
                            .durationMs = row.durationMs,
                            .labelIds = std::move(labelIds)};
}

Result<QList<Attachment>> MessageRowMapper::attachmentsFromRow(const MessageRow& row)
{
    Result<json::Json> attachments = attachmentsJsonOf(row);
    if (!attachments) {
        return failure(attachments.error());
    }
    QList<Attachment> list;
    if (attachments->is_null()) {
        return list;
    }
    for (const json::Json& item : *attachments) {
        Result<Attachment> attachment = Attachment::fromJson(item);
        if (!attachment) {
            return failure(attachment.error());
        }
        list.append(std::move(*attachment));
    }
    return list;
}

} // namespace ondrel
