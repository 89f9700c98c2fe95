#include "data/conversations/local_conversation_data_source_impl.h"

#include "data/conversations/conversations_database.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <QHash>

namespace ondrel {

namespace {

using sqlite::SqlValue;

// The marks and values of "<column> IN (...)".
LocalConversationDataSourceImpl::Condition idsIn(const QString& column, const QStringList& ids)
{
    LocalConversationDataSourceImpl::Condition condition{
        .sql = column + QStringLiteral(" IN (") + sqlite::placeholderList(ids.size()) +
               QStringLiteral(")"),
        .values = {}};
    condition.values.reserve(std::size_t(ids.size()));
    for (const QString& id : ids) {
        condition.values.emplace_back(id);
    }
    return condition;
}

template <typename T> sqlite::SqlResult<std::vector<T>> rowsOf(const sqlite::Rows& rows)
{
    std::vector<T> out;
    out.reserve(rows.size());
    for (const sqlite::Row& row : rows) {
        auto read = T::fromSqlRow(row);
        if (!read) {
            return std::unexpected(read.error());
        }
        out.push_back(std::move(*read));
    }
    return out;
}

struct QueuedConversation
{
    ConversationRow row;
    std::vector<CollaboratorRow> collaborators;
    std::vector<sqlite::Companion> sources;
};

// One batch: the conversation rows (updated in place when their id exists), then their
// collaborator and source rows replaced.
sqlite::SqlResult<void> writeQueuedConversations(sqlite::Connection& connection,
                                                 const std::vector<QueuedConversation>& queued)
{
    const auto conversationsWrite = sqlite::writesTo(conversations_db::conversationsTable());
    QStringList ids;
    for (const QueuedConversation& entry : queued) {
        ids.append(entry.row.id);
        auto statement = sqlite::insertStatement(
            conversations_db::conversations(), entry.row.toCompanion(), sqlite::InsertMode::Upsert);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        if (auto done = connection.execute(statement->sql, statement->values, conversationsWrite);
            !done) {
            return std::unexpected(done.error());
        }
    }
    const auto owned = idsIn(QStringLiteral("conversation_id"), ids);
    for (const QString& table :
         {conversations_db::collaboratorsTable(), conversations_db::sourcesTable()}) {
        const QString sql =
            QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + owned.sql;
        if (auto done = connection.execute(sql, owned.values,
                                           sqlite::writesTo(table, sqlite::UpdateKind::Delete));
            !done) {
            return std::unexpected(done.error());
        }
    }
    const auto collaboratorsWrite = sqlite::writesTo(conversations_db::collaboratorsTable());
    const auto sourcesWrite = sqlite::writesTo(conversations_db::sourcesTable());
    for (const QueuedConversation& entry : queued) {
        for (const CollaboratorRow& collaborator : entry.collaborators) {
            auto statement =
                sqlite::insertStatement(conversations_db::conversationCollaborators(),
                                        collaborator.toCompanion(), sqlite::InsertMode::Upsert);
            if (!statement) {
                return std::unexpected(statement.error());
            }
            if (auto done =
                    connection.execute(statement->sql, statement->values, collaboratorsWrite);
                !done) {
                return std::unexpected(done.error());
            }
        }
        for (const sqlite::Companion& source : entry.sources) {
            auto statement =
                sqlite::insertStatement(conversations_db::conversationSources(), source);
            if (!statement) {
                return std::unexpected(statement.error());
            }
            if (auto done = connection.execute(statement->sql, statement->values, sourcesWrite);
                !done) {
                return std::unexpected(done.error());
            }
        }
    }
    return {};
}

bool sameSources(const std::vector<SourceRow>& stored, const Channel& channel)
{
    if (qsizetype(stored.size()) != channel.sources.size()) {
        return false;
    }
    for (qsizetype i = 0; i < channel.sources.size(); ++i) {
        const SourceRow& row = stored[std::size_t(i)];
        const DerivedConversationSource& source = channel.sources[i];
        if (row.type + QChar(u'\0') + row.value !=
            enumToText(kDerviedConversationSourceTypeNames, source.type) + QChar(u'\0') +
                source.value) {
            return false;
        }
    }
    return true;
}

// Brackets a cache-filling read, also when it fails or is abandoned.
struct GuardedRead
{
    explicit GuardedRead(sqlite::DriftPeekFillGuard& g) : guard(g) { guard.beginRead(); }
    ~GuardedRead() { guard.endRead(); }
    GuardedRead(const GuardedRead&) = delete;
    GuardedRead& operator=(const GuardedRead&) = delete;
    sqlite::DriftPeekFillGuard& guard;
};

} // namespace

LegacyConversationsStoreCleanup::LegacyConversationsStoreCleanup(
    docstore::DocumentDatabase database)
    : m_database(std::move(database)),
      m_log(LoggerFactory::getLogger(QStringLiteral("LegacyConversationsStoreCleanup")))
{}

QCoro::Task<void> LegacyConversationsStoreCleanup::run()
{
    if (m_database.isNull()) {
        co_return;
    }
    auto log = m_log;
    auto dropped = co_await m_database.clear(QStringLiteral("channel_v2"));
    if (!dropped) {
        log->e(QStringLiteral("Failed to drop the legacy channel_v2 store; will retry next launch"),
               {.ex = LoggedError(OndrelError{.message = dropped.error().toString()})});
        co_return;
    }
    if (*dropped > 0) {
        log->i(QStringLiteral("Dropped %1 records of the legacy store channel_v2").arg(*dropped));
    }
}

std::shared_ptr<LocalConversationDataSourceImpl> LocalConversationDataSourceImpl::create(Deps deps)
{
    std::shared_ptr<LocalConversationDataSourceImpl> store(
        new LocalConversationDataSourceImpl(std::move(deps)));
    runDetached(store->m_legacy->run(), QStringLiteral("legacy conversations clean-up"));
    return store;
}

LocalConversationDataSourceImpl::LocalConversationDataSourceImpl(Deps deps)
    : m_db(std::move(deps.database)), m_dataFolder(std::move(deps.dataFolder)), m_clock(deps.clock),
      m_legacy(std::make_shared<LegacyConversationsStoreCleanup>(std::move(deps.legacyDatabase))),
      m_log(LoggerFactory::getLogger(QStringLiteral("LocalConversationDataSourceImpl")))
{}

QCoro::Task<sqlite::SqlResult<ConversationBundle>>
LocalConversationDataSourceImpl::readBundle(Condition condition, QString orderBy)
{
    return readBundleFrom(m_db, std::move(condition), std::move(orderBy));
}

QCoro::Task<sqlite::SqlResult<ConversationBundle>>
LocalConversationDataSourceImpl::readBundleFrom(std::shared_ptr<sqlite::Database> db,
                                                Condition condition, QString orderBy)
{
    const QString order = orderBy.isEmpty() ? QStringLiteral("conversations.id ASC") : orderBy;
    const QString owned = QStringLiteral(" WHERE conversation_id IN (SELECT id FROM conversations "
                                         "WHERE ") +
                          condition.sql + QStringLiteral(")");
    std::vector<sqlite::BoundStatement> statements{
        {QStringLiteral("SELECT ") + ConversationRow::selectColumns() +
             QStringLiteral(" FROM conversations WHERE ") + condition.sql +
             QStringLiteral(" ORDER BY ") + order,
         condition.values},
        {QStringLiteral("SELECT ") + CollaboratorRow::selectColumns() +
             QStringLiteral(" FROM conversation_collaborators") + owned +
             QStringLiteral(" ORDER BY conversation_id ASC, position ASC"),
         condition.values},
        {QStringLiteral("SELECT ") + SourceRow::selectColumns() +
             QStringLiteral(" FROM conversation_sources") + owned +
             QStringLiteral(" ORDER BY conversation_id ASC, row_id ASC"),
         condition.values},
    };
    auto reading = db->selectBatch(std::move(statements));
    auto read = co_await std::move(reading);
    if (!read) {
        co_return std::unexpected(read.error());
    }
    ConversationBundle bundle;
    auto conversations = rowsOf<ConversationRow>((*read)[0]);
    if (!conversations) {
        co_return std::unexpected(conversations.error());
    }
    if (conversations->empty()) {
        co_return bundle;
    }
    auto collaborators = rowsOf<CollaboratorRow>((*read)[1]);
    auto sources = rowsOf<SourceRow>((*read)[2]);
    if (!collaborators || !sources) {
        co_return std::unexpected(!collaborators ? collaborators.error() : sources.error());
    }
    bundle.conversations = std::move(*conversations);
    bundle.collaborators = std::move(*collaborators);
    bundle.sources = std::move(*sources);
    co_return bundle;
}

QCoro::Task<sqlite::SqlResult<QHash<QString, ConversationBundle>>>
LocalConversationDataSourceImpl::readBundlesById(QStringList ids)
{
    QHash<QString, ConversationBundle> out;
    if (ids.isEmpty()) {
        co_return out;
    }
    auto reading = readBundle(idsIn(QStringLiteral("id"), ids));
    auto read = co_await std::move(reading);
    if (!read) {
        co_return std::unexpected(read.error());
    }
    for (ConversationRow& row : read->conversations) {
        out[row.id].conversations.push_back(std::move(row));
    }
    for (CollaboratorRow& row : read->collaborators) {
        out[row.conversationId].collaborators.push_back(std::move(row));
    }
    for (SourceRow& row : read->sources) {
        out[row.conversationId].sources.push_back(std::move(row));
    }
    co_return out;
}

QList<Channel> LocalConversationDataSourceImpl::mapBundle(const ConversationBundle& bundle) const
{
    return mapBundleWith(bundle, *m_log);
}

QList<Channel> LocalConversationDataSourceImpl::mapBundleWith(const ConversationBundle& bundle,
                                                              OndrelLogger& log)
{
    QList<Channel> channels;
    if (bundle.conversations.empty()) {
        return channels;
    }
    QHash<QString, std::vector<CollaboratorRow>> collaborators;
    for (const CollaboratorRow& row : bundle.collaborators) {
        collaborators[row.conversationId].push_back(row);
    }
    QHash<QString, std::vector<SourceRow>> sources;
    for (const SourceRow& row : bundle.sources) {
        sources[row.conversationId].push_back(row);
    }
    channels.reserve(qsizetype(bundle.conversations.size()));
    for (const ConversationRow& row : bundle.conversations) {
        auto channel =
            ConversationRowMapper::fromRow(row, collaborators.value(row.id), sources.value(row.id));
        if (!channel) {
            // One unreadable row must not blank every list and watch that includes it; the
            // next write of that conversation replaces it.
            log.e(QStringLiteral("Skipping a stored conversation whose row cannot be read"),
                  {.cause = channel.error(), .context = {{QStringLiteral("id"), row.id}}});
            continue;
        }
        channels.append(std::move(*channel));
    }
    return channels;
}

QCoro::Task<Result<QList<Channel>>>
LocalConversationDataSourceImpl::readChannels(Condition condition, QString orderBy, bool remember,
                                              bool skip)
{
    if (skip) {
        co_return QList<Channel>();
    }
    if (!remember) {
        auto reading = readBundle(std::move(condition), std::move(orderBy));
        auto bundle = co_await std::move(reading);
        if (!bundle) {
            co_return failure(ondrelErrorFromSqlite(bundle.error()));
        }
        co_return mapBundle(*bundle);
    }
    GuardedRead guarded(m_guard);
    auto reading = readBundle(std::move(condition), std::move(orderBy));
    auto bundle = co_await std::move(reading);
    if (!bundle) {
        co_return failure(ondrelErrorFromSqlite(bundle.error()));
    }
    QList<Channel> channels = mapBundle(*bundle);
    fillFromReads(channels);
    co_return channels;
}

void LocalConversationDataSourceImpl::fillFromReads(const QList<Channel>& channels)
{
    for (const Channel& channel : channels) {
        if (m_cache.contains(channel.channelGuid)) {
            touch(channel.channelGuid);
        } else if (!m_guard.blocks(channel.channelGuid)) {
            putInCache(channel);
        }
    }
    evictOverCapacity();
}

void LocalConversationDataSourceImpl::touch(const QString& id)
{
    auto found = m_cache.find(id);
    if (found != m_cache.end()) {
        m_cacheOrder.splice(m_cacheOrder.end(), m_cacheOrder, found.value());
    }
}

void LocalConversationDataSourceImpl::putInCache(const Channel& channel)
{
    auto found = m_cache.find(channel.channelGuid);
    if (found != m_cache.end()) {
        *found.value() = channel;
        m_cacheOrder.splice(m_cacheOrder.end(), m_cacheOrder, found.value());
        return;
    }
    m_cacheOrder.push_back(channel);
    m_cache.insert(channel.channelGuid, std::prev(m_cacheOrder.end()));
}

void LocalConversationDataSourceImpl::evictOverCapacity()
{
    while (m_cacheOrder.size() > std::size_t(kCacheCapacity)) {
        m_cache.remove(m_cacheOrder.front().channelGuid);
        m_cacheOrder.pop_front();
    }
}

void LocalConversationDataSourceImpl::writeThrough(const QList<Channel>& channels)
{
    for (const Channel& channel : channels) {
        if (m_guard.readsInFlight() > 0) {
            m_guard.markTouched(channel.channelGuid);
        }
        putInCache(channel);
    }
    evictOverCapacity();
}

std::optional<Channel> LocalConversationDataSourceImpl::peek(const QString& id)
{
    auto found = m_cache.find(id);
    if (found == m_cache.end()) {
        return std::nullopt;
    }
    Channel channel = *found.value();
    touch(id);
    return channel;
}

void LocalConversationDataSourceImpl::clearPeekCache()
{
    m_cache.clear();
    m_cacheOrder.clear();
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::warmConversations(bool includeFavorites,
                                                                           int limit,
                                                                           ConversationKind kind)
{
    if (m_warmed) {
        co_return std::nullopt;
    }
    m_warmed = true;
    if (includeFavorites) {
        auto reading = readChannels(
            Condition{.sql = QStringLiteral("is_favorite = ?"), .values = {SqlValue(true)}}, {},
            true);
        auto favorites = co_await std::move(reading);
        if (!favorites) {
            co_return favorites.error();
        }
    }
    std::vector<SqlValue> values{SqlValue(enumToText(kConversationKindNames, kind)),
                                 SqlValue(qint64(limit))};
    auto selecting = m_db->select(
        QStringLiteral(
            "SELECT id FROM conversations WHERE kind = ? ORDER BY sort_order DESC LIMIT ?"),
        std::move(values));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return ondrelErrorFromSqlite(rows.error());
    }
    QStringList ids;
    for (const sqlite::Row& row : *rows) {
        ids.append(row.text(u"id").value_or(QString()));
    }
    if (!ids.isEmpty()) {
        auto reading = readChannels(idsIn(QStringLiteral("id"), ids), {}, true);
        auto top = co_await std::move(reading);
        if (!top) {
            co_return top.error();
        }
    }
    co_return std::nullopt;
}

QCoro::Task<Result<std::optional<Channel>>> LocalConversationDataSourceImpl::read(QString id)
{
    auto reading = readChannels(
        Condition{.sql = QStringLiteral("id = ?"), .values = {SqlValue(id)}}, {}, true);
    auto channels = co_await std::move(reading);
    if (!channels) {
        co_return failure(channels.error());
    }
    if (channels->isEmpty()) {
        co_return std::optional<Channel>();
    }
    co_return std::optional<Channel>(channels->first());
}

QCoro::Task<Result<QList<Channel>>> LocalConversationDataSourceImpl::readAll()
{
    return readChannels(Condition{});
}

QCoro::Task<Result<QList<Channel>>> LocalConversationDataSourceImpl::readByIds(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Channel>();
    }
    auto reading = readChannels(idsIn(QStringLiteral("id"), ids), {}, true);
    auto channels = co_await std::move(reading);
    if (!channels) {
        co_return failure(channels.error());
    }
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < channels->size(); ++i) {
        byId.insert(channels->at(i).channelGuid, i);
    }
    QList<Channel> ordered;
    for (const QString& id : ids) {
        auto found = byId.find(id);
        if (found != byId.end()) {
            ordered.append(channels->at(found.value()));
        }
    }
    co_return ordered;
}

QCoro::Task<Result<QList<Channel>>>
LocalConversationDataSourceImpl::readConversationByWorkspaceIds(QStringList workspaceIds)
{
    return readChannels(idsIn(QStringLiteral("workspace_id"), workspaceIds), {}, false,
                        workspaceIds.isEmpty());
}

QCoro::Task<Result<std::optional<Channel>>> LocalConversationDataSourceImpl::update(QString id,
                                                                                    Update fields)
{
    auto reading = readBundle(Condition{.sql = QStringLiteral("id = ?"), .values = {SqlValue(id)}});
    auto bundle = co_await std::move(reading);
    if (!bundle) {
        co_return failure(ondrelErrorFromSqlite(bundle.error()));
    }
    const QList<Channel> channels = mapBundle(*bundle);
    if (channels.isEmpty()) {
        co_return std::optional<Channel>();
    }
    const Channel& current = channels.first();
    const bool sortOrderSame =
        !fields.sortOrder ||
        (current.sortOrder && current.sortOrder->isAtSameMomentAs(*fields.sortOrder));
    const bool unchanged =
        (!fields.unheardCount || *fields.unheardCount == current.unreadCnt) &&
        (!fields.lastHeardTs || fields.lastHeardTs == current.lastHeardTs) && sortOrderSame &&
        (!fields.imageUrl || fields.imageUrl == current.imageUrl) &&
        (!fields.attachments || fields.attachments == current.attachments) &&
        (!fields.avatars || fields.avatars == current.avatars) &&
        (!fields.lastTimeVisitedTs || fields.lastTimeVisitedTs == current.lastTimeVisitedTs) &&
        (!fields.collaborators || *fields.collaborators == current.collaborators) &&
        (!fields.seenSeq || *fields.seenSeq == current.seenSeq);
    if (unchanged) {
        co_return std::optional<Channel>(current);
    }
    Channel updated = current.copyWith(Channel::Changes{
        .imageUrl = fields.imageUrl,
        .clientLastUpdated = DateTime::now(m_clock).toUtc(),
        .collaborators = fields.collaborators,
        .lastHeardTs = fields.lastHeardTs,
        .lastTimeVisitedTs = fields.lastTimeVisitedTs,
        .seenSeq = fields.seenSeq,
        .sortOrder = fields.sortOrder,
        .unreadCnt = fields.unheardCount,
        .attachments = fields.attachments,
        .avatars = fields.avatars,
    });
    VoidResult written;
    if (!fields.collaborators) {
        auto writing = writeScalarRow(updated, bundle->conversations.front().activeMember);
        written = co_await std::move(writing);
    } else {
        auto writing = writeChannels({updated}, std::move(*bundle));
        written = co_await std::move(writing);
    }
    if (written) {
        co_return failure(*written);
    }
    co_return std::optional<Channel>(std::move(updated));
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::upsert(Channel channel)
{
    return bulkUpsert({std::move(channel)});
}

bool LocalConversationDataSourceImpl::shouldUpsert(const std::optional<Channel>& stored,
                                                   const Channel& incoming)
{
    if (!stored) {
        return true;
    }
    if (incoming.lastUpdatedTs > stored->lastUpdatedTs) {
        return true;
    }
    if (incoming.clientLastUpdated.millisecondsSinceEpoch() >
        stored->clientLastUpdated.millisecondsSinceEpoch()) {
        return true;
    }
    // An older copy still replaces the stored one when its members or sources differ.
    if (ConversationRowMapper::storedCollaboratorForm(incoming.collaborators) !=
        stored->collaborators) {
        return true;
    }
    return incoming.sources != stored->sources;
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::bulkUpsert(QList<Channel> channels)
{
    if (channels.isEmpty()) {
        co_return std::nullopt;
    }
    QStringList deleted;
    QList<Channel> kept;
    QStringList keptIds;
    for (Channel& channel : channels) {
        if (channel.deletedTs) {
            deleted.append(channel.channelGuid);
        } else if (!channel.channelGuid.isEmpty()) {
            keptIds.append(channel.channelGuid);
            kept.append(std::move(channel));
        }
    }
    if (!deleted.isEmpty()) {
        auto removing = bulkRemove(deleted);
        if (VoidResult failed = co_await std::move(removing)) {
            co_return failed;
        }
    }
    if (kept.isEmpty()) {
        co_return std::nullopt;
    }
    auto reading = readBundle(idsIn(QStringLiteral("id"), keptIds));
    auto bundle = co_await std::move(reading);
    if (!bundle) {
        co_return ondrelErrorFromSqlite(bundle.error());
    }
    QHash<QString, Channel> stored;
    for (Channel& channel : mapBundle(*bundle)) {
        stored.insert(channel.channelGuid, std::move(channel));
    }
    QList<Channel> toWrite;
    for (Channel& channel : kept) {
        auto found = stored.find(channel.channelGuid);
        const std::optional<Channel> storedChannel =
            found == stored.end() ? std::nullopt : std::optional<Channel>(found.value());
        if (shouldUpsert(storedChannel, channel)) {
            toWrite.append(std::move(channel));
        }
    }
    if (toWrite.isEmpty()) {
        co_return std::nullopt;
    }
    auto writing = writeChannels(std::move(toWrite), std::move(*bundle));
    co_return co_await std::move(writing);
}

Result<QString> LocalConversationDataSourceImpl::requireMemberId(const QString& label)
{
    if (m_memberId) {
        return *m_memberId;
    }
    const QString message = QStringLiteral("Conversation write \"") + label +
                            QStringLiteral("\" attempted before member id was initialized");
    const OndrelError error{.message = message,
                            .cause = std::make_shared<MemberIdNotInitializedError>(message)};
    m_log->e(QStringLiteral("Refusing conversation write: member id not initialized (") + label +
                 QStringLiteral(")"),
             {.cause = error});
    return failure(error);
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::writeChannels(QList<Channel> channels,
                                                                       ConversationBundle stored)
{
    const QString label =
        channels.size() == 1 ? QStringLiteral("upsert ") + channels.first().channelGuid
                             : QStringLiteral("bulkUpsert (%1 conversations)").arg(channels.size());
    auto memberId = requireMemberId(label);
    if (!memberId) {
        co_return memberId.error();
    }
    QHash<QString, const ConversationRow*> storedRows;
    for (const ConversationRow& row : stored.conversations) {
        storedRows.insert(row.id, &row);
    }
    QHash<QString, std::vector<CollaboratorRow>> storedCollaborators;
    for (const CollaboratorRow& row : stored.collaborators) {
        storedCollaborators[row.conversationId].push_back(row);
    }
    QHash<QString, std::vector<SourceRow>> storedSources;
    for (const SourceRow& row : stored.sources) {
        storedSources[row.conversationId].push_back(row);
    }
    std::vector<QueuedConversation> queued;
    QList<Channel> written;
    for (const Channel& channel : channels) {
        QueuedConversation entry{.row = ConversationRowMapper::toDataRow(channel, *memberId),
                                 .collaborators = ConversationRowMapper::collaboratorRows(channel),
                                 .sources = ConversationRowMapper::sourceRows(channel)};
        const ConversationRow* storedRow = storedRows.value(channel.channelGuid, nullptr);
        const bool changed =
            storedRow == nullptr ||
            *storedRow != entry.row.withClientLastUpdated(storedRow->clientLastUpdated) ||
            storedCollaborators.value(channel.channelGuid) != entry.collaborators ||
            !sameSources(storedSources.value(channel.channelGuid), channel);
        if (!changed) {
            continue;
        }
        queued.push_back(std::move(entry));
        Channel storedForm = channel;
        storedForm.collaborators =
            ConversationRowMapper::storedCollaboratorForm(channel.collaborators);
        written.append(std::move(storedForm));
    }
    if (queued.empty()) {
        co_return std::nullopt;
    }
    std::function<sqlite::SqlResult<void>(sqlite::Connection&)> body =
        [queued = std::move(queued)](sqlite::Connection& connection) {
            return writeQueuedConversations(connection, queued);
        };
    auto writing = m_db->transaction<void>(std::move(body));
    auto done = co_await std::move(writing);
    if (!done) {
        co_return ondrelErrorFromSqlite(done.error());
    }
    writeThrough(written);
    co_return std::nullopt;
}

QCoro::Task<VoidResult>
LocalConversationDataSourceImpl::writeScalarRow(Channel channel, std::optional<bool> activeMember)
{
    const ConversationRow row = ConversationRowMapper::toDataRow(channel, activeMember);
    auto statement = sqlite::insertStatement(conversations_db::conversations(), row.toCompanion(),
                                             sqlite::InsertMode::Upsert);
    if (!statement) {
        co_return ondrelErrorFromSqlite(statement.error());
    }
    auto executing = m_db->execute(statement->sql, statement->values,
                                   sqlite::writesTo(conversations_db::conversationsTable()));
    auto done = co_await std::move(executing);
    if (!done) {
        co_return ondrelErrorFromSqlite(done.error());
    }
    writeThrough({channel});
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::remove(QString id)
{
    return bulkRemove({std::move(id)});
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::bulkRemove(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return std::nullopt;
    }
    const Condition owned = idsIn(QStringLiteral("id"), ids);
    auto deleting = m_db->execute(
        QStringLiteral("DELETE FROM conversations WHERE ") + owned.sql, owned.values,
        sqlite::writesTo(conversations_db::conversationsTable(), sqlite::UpdateKind::Delete));
    auto done = co_await std::move(deleting);
    if (!done) {
        co_return ondrelErrorFromSqlite(done.error());
    }
    for (const QString& id : ids) {
        auto found = m_cache.find(id);
        if (found != m_cache.end()) {
            m_cacheOrder.erase(found.value());
            m_cache.erase(found);
        }
    }
    for (const QString& id : ids) {
        m_guard.markTouched(id);
    }
    co_return std::nullopt;
}

void LocalConversationDataSourceImpl::setMyMemberId(const QString& memberId)
{
    if (m_memberId == memberId) {
        return;
    }
    m_memberId = memberId;
    // The lists depend on the member id: every query watching the table runs again.
    m_db->notifyUpdates(
        sqlite::writesTo(conversations_db::conversationsTable(), sqlite::UpdateKind::Update));
}

QCoro::Task<VoidResult> LocalConversationDataSourceImpl::clear()
{
    m_memberId.reset();
    m_warmed = false;
    m_publicConversations.clear();
    auto deleting = m_db->execute(
        QStringLiteral("DELETE FROM conversations"), {},
        sqlite::writesTo(conversations_db::conversationsTable(), sqlite::UpdateKind::Delete));
    auto deleted = co_await std::move(deleting);
    clearPeekCache();
    m_guard.markCleared();
    auto legacy = m_legacy;
    co_await legacy->run();
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    co_return std::nullopt;
}

std::optional<PublicConversation>
LocalConversationDataSourceImpl::readPublicConversation(const QString& id) const
{
    auto found = m_publicConversations.find(id);
    return found == m_publicConversations.end() ? std::nullopt
                                                : std::optional<PublicConversation>(found.value());
}

void LocalConversationDataSourceImpl::savePublicConversation(const QString& id,
                                                             PublicConversation conversation)
{
    m_publicConversations.insert(id, std::move(conversation));
}

} // namespace ondrel
