// The local message store's queries over many conversations or long id lists, and the whole-store
// figures. Long lists are cut so that no statement binds more than 500 values; the answers of the
// pieces are merged, sorted and cut again.
#include "data/core/sqlite_error_cause.h"
#include "data/messages/store/local_message_data_source_impl.h"
#include "data/messages/store/message_query_filters.h"
#include "data/messages/store/messages_database.h"
#include "domain/core/logger_factory.h"
#include "platform/sqlite/drift_watch_tables.h"

namespace ondrel {

namespace {

// Message time ascending, then id.
bool oldestRowFirst(const MessageRow& a, const MessageRow& b)
{
    return a.messageTs != b.messageTs ? a.messageTs < b.messageTs : a.id < b.id;
}

// Message time descending, then id ascending.
bool newestRowFirst(const MessageRow& a, const MessageRow& b)
{
    return a.messageTs != b.messageTs ? a.messageTs > b.messageTs : a.id < b.id;
}

// Rows become messages (or entries) through a cache private to one stream, so an unchanged row
// is the same object in every emission.
struct BundleMapper
{
    QHash<QString, std::pair<std::pair<MessageRow, std::vector<MessageLabelRow>>, MessagePtr>> held;
    std::shared_ptr<OndrelLogger> logger;

    QList<MessagePtr> messages(const MessageBundle& bundle)
    {
        QHash<QString, std::vector<MessageLabelRow>> grouped;
        for (const MessageLabelRow& label : bundle.labels) {
            grouped[label.messageId].push_back(label);
        }
        decltype(held) next;
        QList<MessagePtr> out;
        for (const MessageRow& row : bundle.rows) {
            auto key = std::make_pair(row, grouped.value(row.id));
            auto previous = held.constFind(row.id);
            MessagePtr value;
            if (previous != held.cend() && previous->first == key) {
                value = previous->second;
            } else {
                Result<Message> mapped = MessageRowMapper::fromRow(row, key.second);
                if (!mapped) {
                    logger->w(QStringLiteral("Leaving out a stored message that cannot be read: ") +
                                  row.id,
                              {.ex = mapped.error()});
                    continue;
                }
                value = std::make_shared<const Message>(std::move(*mapped));
            }
            next.insert(row.id, {std::move(key), value});
            out.append(value);
        }
        held = std::move(next);
        return out;
    }

    static QList<MessageListEntry> entries(const MessageBundle& bundle)
    {
        QHash<QString, std::vector<MessageLabelRow>> grouped;
        for (const MessageLabelRow& label : bundle.labels) {
            grouped[label.messageId].push_back(label);
        }
        QList<MessageListEntry> out;
        for (const MessageRow& row : bundle.rows) {
            out.append(MessageRowMapper::listEntryFromRow(row, grouped.value(row.id)));
        }
        return out;
    }
};

Stream<Result<QList<MessagePtr>>> messagesOf(Stream<Result<MessageBundle>> bundles,
                                             std::shared_ptr<OndrelLogger> logger)
{
    auto mapper = std::make_shared<BundleMapper>();
    mapper->logger = std::move(logger);
    return bundles.map([mapper](const Result<MessageBundle>& bundle) -> Result<QList<MessagePtr>> {
        if (!bundle) {
            return failure(bundle.error());
        }
        return mapper->messages(*bundle);
    });
}

} // namespace

Stream<Result<QList<MessagePtr>>>
LocalMessageDataSourceImpl::watchLiveMessages(QStringList conversationIds, QString currentUserId,
                                              QStringList includedIds, DateTime since)
{
    namespace mf = message_filters;
    if (conversationIds.isEmpty()) {
        Result<QList<MessagePtr>> none = QList<MessagePtr>();
        return mf::onlyValue(none);
    }
    MessageFilter recent =
        mf::where(QStringLiteral("message_ts >= ?"), {since.millisecondsSinceEpoch()});
    if (!includedIds.isEmpty()) {
        MessageFilter included = mf::columnIn(QStringLiteral("id"), includedIds);
        recent.where = QStringLiteral("(") + recent.where + QStringLiteral(" OR ") +
                       included.where + QStringLiteral(")");
        recent.values.insert(recent.values.end(), included.values.begin(), included.values.end());
    }
    MessageFilter filter = mf::both(mf::both(std::move(recent), mf::isNotVoiceMemo()),
                                    mf::notCreatedBy(currentUserId));
    filter.orderBy = QStringLiteral("message_ts ASC, id ASC");
    // The factory's own logger: every emission is made by this stream's mapper.
    return messagesOf(
        watchInConversations(std::move(conversationIds), std::move(filter), &oldestRowFirst),
        m_logger);
}

Stream<Result<QList<MessageListEntry>>>
LocalMessageDataSourceImpl::watchRecentMessageList(QStringList conversationIds, int limit,
                                                   bool onlyNotified, DateTime since)
{
    namespace mf = message_filters;
    if (conversationIds.isEmpty() || limit < 1) {
        Result<QList<MessageListEntry>> none = QList<MessageListEntry>();
        return mf::onlyValue(none);
    }
    MessageFilter filter = mf::both(mf::isLive(), mf::isNotVoiceMemo());
    if (onlyNotified) {
        filter = mf::both(std::move(filter), mf::notifies());
    }
    filter = mf::both(std::move(filter), mf::where(QStringLiteral("message_ts >= ?"),
                                                   {since.millisecondsSinceEpoch()}));
    filter = mf::ordered(std::move(filter), QStringLiteral("message_ts DESC, id ASC"), limit);
    return watchInConversations(std::move(conversationIds), std::move(filter), &newestRowFirst)
        .map([](const Result<MessageBundle>& bundle) -> Result<QList<MessageListEntry>> {
            if (!bundle) {
                return failure(bundle.error());
            }
            return BundleMapper::entries(*bundle);
        });
}

Stream<Result<QList<MessagePtr>>> LocalMessageDataSourceImpl::watchByIds(QStringList ids)
{
    namespace mf = message_filters;
    if (ids.isEmpty()) {
        Result<QList<MessagePtr>> none = QList<MessagePtr>();
        return mf::onlyValue(none);
    }
    if (ids.size() <= kMaxIdsPerStatement) {
        return watchMessages(
            mf::ordered(mf::both(mf::isLive(), mf::columnIn(QStringLiteral("id"), ids)),
                        QStringLiteral("message_ts DESC")));
    }
    ids.removeDuplicates();
    std::weak_ptr<LocalMessageDataSourceImpl> weak = weak_from_this();
    auto load = [weak, ids]() {
        return [](std::weak_ptr<LocalMessageDataSourceImpl> w,
                  QStringList keys) -> QCoro::Task<sqlite::SqlResult<MessageBundle>> {
            auto self = w.lock();
            if (!self) {
                co_return std::unexpected(
                    sqlite::SqliteError::state(QStringLiteral("The message store is gone")));
            }
            self->m_fillGuard.beginRead();
            // The chunks are id lists: each statement names up to 500 ids and the two statuses
            // of the live test, so the chunk leaves room for them.
            auto bundle = co_await self->readBundleByIds(keys, message_filters::isLive());
            if (bundle) {
                std::stable_sort(bundle->rows.begin(), bundle->rows.end(), &newestRowFirst);
                self->fillProjections(bundle->rows);
            }
            self->m_fillGuard.endRead();
            co_return bundle;
        }(weak, ids);
    };
    auto bundles =
        sqlite::watchDriftTables<MessageBundle>(
            m_database, {messages_db::messagesTable(), messages_db::labelsTable()}, load)
            .map([](const sqlite::SqlResult<MessageBundle>& loaded) -> Result<MessageBundle> {
                if (!loaded) {
                    return failure(ondrelErrorFromSqlite(loaded.error()));
                }
                return *loaded;
            })
            .distinct();
    return messagesOf(bundles, m_logger);
}

QCoro::Task<Result<QSet<QString>>> LocalMessageDataSourceImpl::existingIds(QStringList ids)
{
    auto self = shared_from_this();
    QSet<QString> found;
    for (qsizetype start = 0; start < ids.size(); start += kMaxIdsPerStatement) {
        const QStringList slice = ids.mid(start, kMaxIdsPerStatement);
        auto rows = co_await m_database->select(
            QStringLiteral("SELECT id FROM messages WHERE id IN (") +
                sqlite::placeholderList(slice.size()) + QStringLiteral(")"),
            message_store_sql::textValues(slice));
        if (!rows) {
            co_return failure(ondrelErrorFromSqlite(rows.error()));
        }
        for (const sqlite::Row& row : *rows) {
            found.insert(row.text(u"id").value_or(QString()));
        }
    }
    co_return found;
}

QCoro::Task<Result<QList<Message>>>
LocalMessageDataSourceImpl::readByWorkspaceIds(QStringList workspaceIds)
{
    auto self = shared_from_this();
    workspaceIds.removeDuplicates();
    QList<Message> all;
    for (qsizetype start = 0; start < workspaceIds.size(); start += kMaxIdsPerStatement) {
        auto read = co_await readMessages(
            message_filters::columnIn(QStringLiteral("workspace_id"),
                                      workspaceIds.mid(start, kMaxIdsPerStatement)),
            false);
        if (!read) {
            co_return read;
        }
        all.append(*read);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Message& a, const Message& b) { return a.messageId < b.messageId; });
    co_return all;
}

QCoro::Task<Result<qint64>> LocalMessageDataSourceImpl::getStorageSizeInBytes()
{
    auto self = shared_from_this();
    auto row = co_await m_database->selectOne(
        QStringLiteral("SELECT COALESCE(SUM(LENGTH(CAST(payload_json AS BLOB))), 0) + "
                       "COALESCE(SUM(LENGTH(CAST(attachments_json AS BLOB))), 0) AS size FROM "
                       "messages"));
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->integer(u"size").value_or(0) : 0;
}

} // namespace ondrel
