// The write operations of the local message store: upserts, field updates, heard status,
// removal and the wipe. Each runs as one turn of the store's write queue.
#include "data/core/sqlite_error_cause.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_store_sql.h"
#include "data/messages/store/messages_database.h"
#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::BoundStatement;
using sqlite::SqlResult;

qint64 msOf(const std::optional<DateTime>& time)
{
    return time ? time->millisecondsSinceEpoch() : 0;
}

QString caughtUpName(const std::optional<CaughtUpStatus>& status)
{
    return enumToText(kCaughtUpStatusNames, status.value_or(CaughtUpStatus::none));
}

// A stored caught-up text read back; none when absent or unknown.
CaughtUpStatus caughtUpOfText(const std::optional<QString>& text)
{
    return enumFromText(kCaughtUpStatusNames, text.value_or(QString()))
        .value_or(CaughtUpStatus::none);
}

// Objects key by key whatever the order, arrays in order, other values by value.
bool sameJson(const json::Json& a, const json::Json& b)
{
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !sameJson(it.value(), *other)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameJson(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

// The two payloads differ at most in the device's change clock.
bool samePayloadIgnoringLocalClock(const QString& stored, const QString& next)
{
    auto a = json::parse(stored.toUtf8());
    auto b = json::parse(next.toUtf8());
    if (!a || !a->is_object() || !b || !b->is_object()) {
        return false;
    }
    a->erase("clientUpdatedAt");
    b->erase("clientUpdatedAt");
    return sameJson(*a, *b);
}

// The statements of one row-writer batch, in order: row upserts, then per slice of 500 ids the
// label deletes, then the label inserts.
struct WriteBatch
{
    std::vector<std::pair<BoundStatement, sqlite::TableUpdates>> statements;
};

SqlResult<WriteBatch> writeBatchOf(const std::vector<MessageRow>& rows,
                                   const QStringList& labelSetsToReplace,
                                   const std::vector<MessageLabelRow>& labelRows)
{
    using sqlite::UpdateKind;
    const auto rowWrite =
        sqlite::writesTo(messages_db::messagesTable(),
                         UpdateKind(unsigned(UpdateKind::Insert) | unsigned(UpdateKind::Update)));
    WriteBatch batch;
    for (const MessageRow& row : rows) {
        // On a conflict the row is updated in place: deleting it would take its labels along.
        auto statement = sqlite::insertStatement(messages_db::messages(), row.toCompanion(),
                                                 sqlite::InsertMode::Upsert);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        batch.statements.emplace_back(std::move(*statement), rowWrite);
    }
    for (qsizetype start = 0; start < labelSetsToReplace.size();
         start += LocalMessageDataSourceImpl::kMaxIdsPerStatement) {
        const QStringList slice =
            labelSetsToReplace.mid(start, LocalMessageDataSourceImpl::kMaxIdsPerStatement);
        batch.statements.emplace_back(
            BoundStatement{QStringLiteral("DELETE FROM message_labels WHERE message_id IN (") +
                               sqlite::placeholderList(slice.size()) + QStringLiteral(")"),
                           message_store_sql::textValues(slice)},
            sqlite::writesTo(messages_db::labelsTable(), UpdateKind::Delete));
    }
    for (const MessageLabelRow& label : labelRows) {
        auto statement = sqlite::insertStatement(messages_db::messageLabels(), label.toCompanion(),
                                                 sqlite::InsertMode::Upsert);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        batch.statements.emplace_back(
            std::move(*statement),
            sqlite::writesTo(messages_db::labelsTable(), UpdateKind::Insert));
    }
    return batch;
}

SqlResult<int> runWriteBatch(sqlite::Connection& connection, const WriteBatch& batch)
{
    for (const auto& [statement, writes] : batch.statements) {
        auto done = connection.execute(statement.sql, statement.values, writes);
        if (!done) {
            return std::unexpected(done.error());
        }
    }
    return int(batch.statements.size());
}

SqlResult<int>
runStatements(sqlite::Connection& connection,
              const std::vector<std::pair<BoundStatement, sqlite::TableUpdates>>& all)
{
    return runWriteBatch(connection, WriteBatch{all});
}

void logReconciling(OndrelLogger& logger, const QString& optimisticId, const QString& serverId)
{
    logger.d(QStringLiteral("Reconciling optimistic message %1 -> server %2")
                 .arg(optimisticId, serverId));
}

// The stored message as a deletion tombstone, changed on this device at `now`.
Message tombstoneOf(const Message& stored, const DateTime& now)
{
    return stored.copyWith(
        {.clientUpdatedAt = now, .notify = false, .status = MessageStatus::deleted});
}

// The heard facts of an incoming message, for the heard-status path.
MessageHeardStatus heardRecordOf(const Message& message)
{
    return MessageHeardStatus{.messageId = message.messageId,
                              .caughtUpStatus =
                                  message.caughtUpStatus.value_or(CaughtUpStatus::none),
                              .channelSequence = message.channelSequence,
                              .lastHeardAt = message.lastHeardAt.value_or(DateTime()),
                              .notify = message.notify.value_or(false),
                              .heardMs = message.clientHeardMs};
}

// Stored rows that are not tombstones of a deletion.
MessageFilter notDeletedFilter()
{
    return MessageFilter{.where = QStringLiteral("status != ?"),
                         .values = {QStringLiteral("deleted")},
                         .orderBy = {},
                         .limit = {}};
}

} // namespace

// ---------------------------------------------------------------- the queue's entries

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::upsert(Message message)
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    QList<Message> one{std::move(message)};
    co_return co_await upsertCore(std::move(one), true, false);
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::bulkUpsert(QList<Message> messages)
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    co_return co_await upsertCore(std::move(messages), true, false);
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::forceUpsert(QList<Message> messages)
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    co_return co_await upsertCore(std::move(messages), true, true);
}

QCoro::Task<Result<QStringList>>
LocalMessageDataSourceImpl::updateHeardStatus(QList<MessageHeardStatus> records)
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    co_return co_await heardStatusCore(std::move(records));
}

// ---------------------------------------------------------------- upserts

Message LocalMessageDataSourceImpl::reconcileWithStored(const UpdateInfo& stored,
                                                        Message message) const
{
    if (stored.isDeletedOrCanceled()) {
        // A tombstone wins over any later status; a canceled row stays canceled, and a deleted
        // one only moves on to canceled (as a field update may ask).
        const bool canceled =
            stored.status == QLatin1String("canceled") || message.status == MessageStatus::canceled;
        message.status = canceled ? MessageStatus::canceled : MessageStatus::deleted;
    }
    if (stored.clientHeardMs > message.clientHeardMs ||
        stored.serverHeardMs > message.serverHeardMs) {
        message.clientHeardMs = std::max(stored.clientHeardMs, message.clientHeardMs);
        message.serverHeardMs = std::max(stored.serverHeardMs, message.serverHeardMs);
    }
    if (message.channelSequence <= 0) {
        message.channelSequence = stored.channelSequence;
    }
    return message;
}

bool LocalMessageDataSourceImpl::shouldUpdateHeardData(const UpdateInfo& stored,
                                                       const Message& message)
{
    return message.clientHeardMs != stored.clientHeardMs ||
           message.channelSequence != stored.channelSequence ||
           enumToText(kMessageStatusNames, message.status) != stored.status ||
           message.notify.value_or(false) != stored.notify ||
           caughtUpName(message.caughtUpStatus) !=
               stored.caughtUpStatus.value_or(QStringLiteral("none")) ||
           msOf(message.lastHeardAt) != stored.lastHeardAt;
}

QCoro::Task<Result<QHash<QString, LocalMessageDataSourceImpl::UpdateInfo>>>
LocalMessageDataSourceImpl::readUpdateInfo(QStringList ids)
{
    QHash<QString, UpdateInfo> info;
    if (ids.isEmpty()) {
        co_return info;
    }
    std::vector<BoundStatement> statements;
    for (qsizetype start = 0; start < ids.size(); start += kMaxIdsPerStatement) {
        const QStringList slice = ids.mid(start, kMaxIdsPerStatement);
        statements.push_back(BoundStatement{
            QStringLiteral("SELECT id, last_updated_at, message_type, status, client_heard_ms, "
                           "server_heard_ms, channel_sequence, notify, caught_up_status, "
                           "last_heard_at, conversation_id, message_ts, creator_id, "
                           "parent_message_id FROM messages WHERE id IN (") +
                sqlite::placeholderList(slice.size()) + QStringLiteral(")"),
            message_store_sql::textValues(slice)});
    }
    auto batch = co_await m_database->selectBatch(std::move(statements));
    if (!batch) {
        co_return failure(ondrelErrorFromSqlite(batch.error()));
    }
    for (const sqlite::Rows& rows : *batch) {
        for (const sqlite::Row& row : rows) {
            const QString id = row.value(0).toText().value_or(QString());
            const QString status = row.value(3).toText().value_or(QString());
            const qint64 sequence = row.value(6).toInteger().value_or(0);
            const bool notify = row.value(7).toInteger().value_or(0) != 0;
            info.insert(id, UpdateInfo{
                                .lastUpdatedAt = row.value(1).toInteger().value_or(0),
                                .messageType = row.value(2).toText(),
                                .status = status,
                                .clientHeardMs = row.value(4).toInteger().value_or(0),
                                .serverHeardMs = row.value(5).toInteger().value_or(0),
                                .channelSequence = sequence,
                                .notify = notify,
                                .caughtUpStatus = row.value(8).toText(),
                                .lastHeardAt = row.value(9).toInteger().value_or(0),
                                .projection =
                                    MessageProjection{
                                        .id = id,
                                        .conversationId = row.value(10).toText(),
                                        .channelSequence = sequence,
                                        .messageTs = row.value(11).toInteger().value_or(0),
                                        .creatorId = row.value(12).toText().value_or(QString()),
                                        .status = status,
                                        .notify = notify,
                                        .parentMessageId = row.value(13).toText()},
                            });
        }
    }
    co_return info;
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::upsertCore(QList<Message> incoming,
                                                               bool newerOnly,
                                                               bool acceptSameTimestamp)
{
    if (incoming.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    const DateTime now = DateTime::now(m_clock).toUtc();
    QList<Message> toWrite;

    // Optimistic rows: the service's copy names the device-made id in its client id.
    QStringList clientIds;
    for (const Message& message : incoming) {
        if (message.clientId && !message.clientId->isEmpty() &&
            *message.clientId != message.messageId && !clientIds.contains(*message.clientId)) {
            clientIds.append(*message.clientId);
        }
    }
    if (!clientIds.isEmpty()) {
        MessageFilter notDeleted = notDeletedFilter();
        auto optimistic = co_await readByIdsCore(clientIds, false, std::move(notDeleted));
        if (!optimistic) {
            co_return optimistic.error();
        }
        for (const Message& stored : *optimistic) {
            auto copy = std::find_if(incoming.cbegin(), incoming.cend(), [&](const Message& m) {
                return m.clientId == stored.messageId;
            });
            if (copy == incoming.cend()) {
                continue;
            }
            logReconciling(*m_logger, stored.messageId, copy->messageId);
            toWrite.append(tombstoneOf(stored, now));
        }
    }

    QStringList ids;
    ids.reserve(incoming.size());
    for (const Message& message : incoming) {
        ids.append(message.messageId);
    }
    auto info = co_await readUpdateInfo(ids);
    if (!info) {
        co_return info.error();
    }
    QList<MessageProjection> untouched;
    QList<MessageHeardStatus> heard;
    for (const Message& message : incoming) {
        auto found = info->constFind(message.messageId);
        const UpdateInfo* stored = found == info->cend() ? nullptr : &found.value();
        const qint64 incomingMs = msOf(message.lastUpdatedAt);
        bool write = true;
        if (newerOnly && stored) {
            if (incomingMs < stored->lastUpdatedAt) {
                write = false;
            } else if (incomingMs == stored->lastUpdatedAt && !acceptSameTimestamp) {
                // An equal time only fills in a type the stored row lacks.
                write = message.type.has_value() &&
                        (!stored->messageType || stored->messageType->isEmpty());
            }
        }
        Message reconciled = stored ? reconcileWithStored(*stored, message) : message;
        if (acceptSameTimestamp && stored && incomingMs == stored->lastUpdatedAt) {
            reconciled.clientUpdatedAt = now;
            if (stored->lastHeardAt >= msOf(message.lastHeardAt)) {
                reconciled.notify = stored->notify;
                reconciled.caughtUpStatus = caughtUpOfText(stored->caughtUpStatus);
            }
        }
        if (write) {
            toWrite.append(std::move(reconciled));
        } else if (stored) {
            untouched.append(stored->projection);
            if (shouldUpdateHeardData(*stored, message)) {
                heard.append(heardRecordOf(message));
            }
        }
    }
    if (VoidResult failed = co_await catchUp(std::move(untouched))) {
        co_return failed;
    }
    if (!heard.isEmpty()) {
        auto applied = co_await heardStatusCore(std::move(heard));
        if (!applied) {
            co_return applied.error();
        }
    }
    co_return co_await writeMessages(std::move(toWrite));
}

bool LocalMessageDataSourceImpl::sameRow(const std::optional<MessageRow>& stored,
                                         const MessageRow& row)
{
    if (!stored) {
        return false;
    }
    if (*stored == row) {
        return true;
    }
    if (stored->copyWith(row.payloadJson) != row) {
        return false; // a column differs
    }
    return samePayloadIgnoringLocalClock(stored->payloadJson, row.payloadJson);
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::writeMessages(QList<Message> messages)
{
    if (messages.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    // One message per id: a later one replaces an earlier one at its place.
    QList<Message> unique;
    QHash<QString, qsizetype> placeOf;
    for (Message& message : messages) {
        if (auto at = placeOf.constFind(message.messageId); at != placeOf.cend()) {
            unique[*at] = std::move(message);
        } else {
            placeOf.insert(message.messageId, unique.size());
            unique.append(std::move(message));
        }
    }
    auto stored = co_await readBundleByIds(placeOf.keys(), MessageFilter());
    if (!stored) {
        co_return ondrelErrorFromSqlite(stored.error());
    }
    QHash<QString, const MessageRow*> storedRows;
    for (const MessageRow& row : stored->rows) {
        storedRows.insert(row.id, &row);
    }
    QHash<QString, std::vector<MessageLabelRow>> storedLabels;
    for (const MessageLabelRow& label : stored->labels) {
        storedLabels[label.messageId].push_back(label);
    }

    std::vector<MessageRow> rowsToWrite;
    QStringList labelSetsToReplace;
    std::vector<MessageLabelRow> labelsToInsert;
    QList<Message> changed;
    QList<MessageProjection> untouched;
    for (const Message& message : std::as_const(unique)) {
        Result<MessageRow> row = MessageRowMapper::toDataRow(message);
        if (!row) {
            co_return row.error();
        }
        const std::vector<MessageLabelRow> labels = MessageRowMapper::labelRows(message);
        const MessageRow* before = storedRows.value(message.messageId);
        const bool rowSame = sameRow(before ? std::optional(*before) : std::nullopt, *row);
        const bool labelsSame = storedLabels.value(message.messageId) == labels;
        if (rowSame && labelsSame) {
            untouched.append(row->projection());
            continue;
        }
        if (!rowSame) {
            rowsToWrite.push_back(*row);
        }
        if (!labelsSame) {
            labelSetsToReplace.append(message.messageId);
            labelsToInsert.insert(labelsToInsert.end(), labels.begin(), labels.end());
        }
        changed.append(message);
    }
    if (VoidResult failed = co_await catchUp(std::move(untouched))) {
        co_return failed;
    }
    if (changed.isEmpty()) {
        co_return std::nullopt;
    }
    auto batch = writeBatchOf(rowsToWrite, labelSetsToReplace, labelsToInsert);
    if (!batch) {
        co_return ondrelErrorFromSqlite(batch.error());
    }
    auto writing =
        m_database->transaction<int>([batch = std::move(*batch)](sqlite::Connection& connection) {
            return runWriteBatch(connection, batch);
        });
    auto written = co_await std::move(writing);
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error()); // memory stays as it was
    }
    writeThrough(rowsToWrite, changed);
    co_return std::nullopt;
}

void LocalMessageDataSourceImpl::writeThrough(const std::vector<MessageRow>& rows,
                                              const QList<Message>& changed)
{
    for (const MessageRow& row : rows) {
        m_index.apply(row.projection());
    }
    for (const Message& message : changed) {
        m_fillGuard.markTouched(message.messageId);
        putRecord(message.messageId, std::make_shared<const Message>(message));
    }
    evictRecords();
    notifyIndexChanged();
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::catchUp(QList<MessageProjection> untouched)
{
    if (untouched.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    QList<MessageProjection> missed;
    for (const MessageProjection& projection : std::as_const(untouched)) {
        if (indexMissed(projection)) {
            missed.append(projection);
        }
    }
    if (missed.isEmpty()) {
        // Nothing to repair here; a commit by another connection still re-runs the watches
        // (the layer announces it as a change of any table).
        co_await m_database->checkExternalChanges();
        co_return std::nullopt;
    }
    for (const MessageProjection& projection : std::as_const(missed)) {
        m_index.apply(projection);
    }
    for (const MessageProjection& projection : std::as_const(missed)) {
        if (auto held = m_recordsById.find(projection.id); held != m_recordsById.end()) {
            m_records.erase(*held);
            m_recordsById.erase(held);
        }
        m_fillGuard.markTouched(projection.id);
    }
    notifyIndexChanged();
    m_database->notifyUpdates(
        {sqlite::TableUpdate{messages_db::messagesTable(), sqlite::UpdateKind::Update},
         sqlite::TableUpdate{messages_db::labelsTable(), sqlite::UpdateKind::Update}});
    co_return std::nullopt;
}

// ---------------------------------------------------------------- field updates and heard state

QCoro::Task<Result<std::optional<Message>>>
LocalMessageDataSourceImpl::update(QString id, MessageFieldUpdate fields)
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    const QStringList one{id};
    auto stored = co_await readBundleByIds(one, MessageFilter());
    if (!stored) {
        co_return failure(ondrelErrorFromSqlite(stored.error()));
    }
    if (stored->rows.empty()) {
        co_return std::optional<Message>();
    }
    const MessageRow& storedRow = stored->rows.front();
    Result<Message> current = MessageRowMapper::fromRow(storedRow, stored->labels);
    if (!current) {
        co_return failure(current.error());
    }
    if (fields.lastUpdatedAt && *fields.lastUpdatedAt < storedRow.lastUpdatedAt) {
        co_return std::optional(*current); // an older change than the stored one
    }
    Message::Changes changes{
        .attachments = fields.attachments,
        .caughtUpStatus = fields.caughtUpStatus,
        .clientHeardMs =
            std::max(fields.clientHeardMs.value_or(current->clientHeardMs), current->clientHeardMs),
        .clientUpdatedAt = DateTime::now(m_clock).toUtc(),
        .durationMs =
            std::max(fields.durationMs.value_or(current->durationMs), current->durationMs),
        .forwardId = fields.forwardId,
        .labelIds = fields.labelIds,
        .name = fields.name,
        .notes = fields.notes,
        .notify = fields.notify,
        .reactionSummary = fields.reactionSummary,
        .serverHeardMs = fields.serverHeardMs,
        .status = statusAfterUpdate(current->status, fields.status),
        .transcript = fields.transcript,
        .workspaceGuid = fields.workspaceId,
    };
    if (fields.folderId) {
        changes.folderId =
            fields.folderId->isEmpty() ? Wrapped<QString>{} : Wrapped<QString>{*fields.folderId};
    }
    Message next = current->copyWith(changes);
    Result<MessageRow> nextRow = MessageRowMapper::toDataRow(next);
    if (!nextRow) {
        co_return failure(nextRow.error());
    }
    if (sameRow(storedRow, *nextRow) && MessageRowMapper::labelRows(next) == stored->labels) {
        co_return std::optional(*current); // nothing to write
    }
    QList<Message> changedOne{next};
    if (VoidResult failed = co_await upsertCore(std::move(changedOne), false, false)) {
        co_return failure(*failed);
    }
    co_return std::optional(std::move(next));
}

QCoro::Task<Result<QStringList>>
LocalMessageDataSourceImpl::heardStatusCore(QList<MessageHeardStatus> records)
{
    QStringList notStored;
    if (records.isEmpty()) {
        co_return notStored;
    }
    auto self = shared_from_this();
    QStringList ids;
    for (const MessageHeardStatus& record : std::as_const(records)) {
        ids.append(record.messageId);
    }
    auto stored = co_await readByIdsCore(ids, false);
    if (!stored) {
        co_return failure(stored.error());
    }
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < stored->size(); ++i) {
        byId.insert((*stored)[i].messageId, i);
    }
    const DateTime now = DateTime::now(m_clock).toUtc();
    QList<Message> copies;
    for (const MessageHeardStatus& record : std::as_const(records)) {
        auto at = byId.constFind(record.messageId);
        if (at == byId.cend()) {
            notStored.append(record.messageId);
            continue;
        }
        const Message& message = (*stored)[*at];
        if (message.lastHeardAt && message.lastHeardAt->microsecondsSinceEpoch() >=
                                       record.lastHeardAt.microsecondsSinceEpoch()) {
            continue; // not newer than what is stored
        }
        // The service is the authority on its heard position: it may go down here.
        copies.append(
            message.copyWith({.caughtUpStatus = record.caughtUpStatus,
                              .clientHeardMs = std::max(message.clientHeardMs, record.heardMs),
                              .clientUpdatedAt = now,
                              .lastHeardAt = record.lastHeardAt,
                              .notify = record.notify,
                              .serverHeardMs = record.heardMs}));
    }
    if (VoidResult failed = co_await writeMessages(std::move(copies))) {
        co_return failure(*failed);
    }
    co_return notStored;
}

// ---------------------------------------------------------------- removal

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::remove(QString id)
{
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    MessageFilter filter = MessageFilter::withId(id);
    auto read = co_await readMessages(std::move(filter), true);
    if (!read) {
        co_return read.error();
    }
    if (read->isEmpty()) {
        co_return std::nullopt;
    }
    Message tombstone = tombstoneOf(read->front(), DateTime::now(m_clock).toUtc());
    QList<Message> one{std::move(tombstone)};
    co_return co_await upsertCore(std::move(one), false, false);
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::bulkRemove(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    std::vector<std::pair<BoundStatement, sqlite::TableUpdates>> deletes;
    for (qsizetype start = 0; start < ids.size(); start += kMaxIdsPerStatement) {
        const QStringList slice = ids.mid(start, kMaxIdsPerStatement);
        deletes.emplace_back(
            BoundStatement{QStringLiteral("DELETE FROM messages WHERE id IN (") +
                               sqlite::placeholderList(slice.size()) + QStringLiteral(")"),
                           message_store_sql::textValues(slice)},
            sqlite::writesTo(messages_db::messagesTable(), sqlite::UpdateKind::Delete));
    }
    auto deleting = m_database->transaction<int>(
        [deletes = std::move(deletes)](sqlite::Connection& connection) {
            return runStatements(connection, deletes);
        });
    auto done = co_await std::move(deleting);
    if (!done) {
        co_return ondrelErrorFromSqlite(done.error());
    }
    for (const QString& id : std::as_const(ids)) {
        if (auto held = m_recordsById.find(id); held != m_recordsById.end()) {
            m_records.erase(*held);
            m_recordsById.erase(held);
        }
        m_index.removeById(id);
        m_fillGuard.markTouched(id);
    }
    notifyIndexChanged();
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalMessageDataSourceImpl::clean()
{
    auto self = shared_from_this();
    auto lock = co_await m_writes.lock();
    m_cleaned = true; // carried-over records queued behind this write nothing
    std::vector<std::pair<BoundStatement, sqlite::TableUpdates>> wipe{
        {BoundStatement{QStringLiteral("DELETE FROM messages"), {}},
         sqlite::writesTo(messages_db::messagesTable(), sqlite::UpdateKind::Delete)},
        {BoundStatement{QStringLiteral("DELETE FROM message_sync_cursors"), {}},
         sqlite::writesTo(messages_db::syncCursorsTable(), sqlite::UpdateKind::Delete)},
    };
    auto wiping =
        m_database->transaction<int>([wipe = std::move(wipe)](sqlite::Connection& connection) {
            return runStatements(connection, wipe);
        });
    auto done = co_await std::move(wiping);
    // Memory never shows rows the file may no longer hold, whatever the outcome.
    emptyPeekStructures();
    if (!done) {
        notifyIndexChanged();
        co_return ondrelErrorFromSqlite(done.error());
    }
    co_await m_legacyCleanup->run();
    notifyIndexChanged();
    co_return std::nullopt;
}

} // namespace ondrel
