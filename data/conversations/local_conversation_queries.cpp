// The read-only queries of the local conversation store: lists, search, counters, storage size.
#include "data/conversations/conversations_database.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/core/drift_store.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/contacts/search_regex.h"
#include "domain/core/logger_factory.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ondrel {

namespace {

using sqlite::SqlValue;

const QString& listColumns()
{
    static const QString columns = QStringLiteral(
        "id, workspace_id, channel_name, sort_order, last_updated_ts, unread_cnt, is_favorite, "
        "type, kind, active_member, max_sequence_number, seen_seq");
    return columns;
}

const QString& listOrder()
{
    static const QString order =
        QStringLiteral("ORDER BY sort_order DESC, last_updated_ts DESC, id ASC");
    return order;
}

sqlite::BoundStatement emptyListQuery()
{
    return {QStringLiteral("SELECT ") + listColumns() +
                QStringLiteral(" FROM conversations WHERE 0"),
            {}};
}

QString kindText(ConversationKind kind)
{
    return kind == ConversationKind::derived ? QStringLiteral("derived")
                                             : QStringLiteral("standard");
}

// "<column> IN (?, ...)" and its values appended to a condition list.
void addIn(QStringList& conditions, std::vector<SqlValue>& values, const QString& column,
           const QStringList& texts)
{
    conditions.append(column + QStringLiteral(" IN (") + sqlite::placeholderList(texts.size()) +
                      QStringLiteral(")"));
    for (const QString& text : texts) {
        values.emplace_back(text);
    }
}

// Some collaborator row of the conversation is `userId` (with `status` when given).
QString hasCollaboratorSql()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM conversation_collaborators AS hc WHERE "
                          "hc.conversation_id = conversations.id AND hc.user_guid = ?)");
}

QStringList typeNames(const OrderedSet<ConversationType>& types)
{
    QStringList names;
    for (ConversationType type : types.values()) {
        names.append(enumToText(kConversationTypeNames, type));
    }
    return names;
}

// The conditions the direct-message searches share: the id-or-workspace scope, the types and
// the contacts.
void addDirectMessageScope(const SearchFilter& filter, QStringList& conditions,
                           std::vector<SqlValue>& values)
{
    QStringList scope;
    std::vector<SqlValue> scopeValues;
    if (!filter.conversationsIds.isEmpty()) {
        addIn(scope, scopeValues, QStringLiteral("conversations.id"), filter.conversationsIds);
    }
    if (!filter.workspacesIds.isEmpty()) {
        addIn(scope, scopeValues, QStringLiteral("conversations.workspace_id"),
              filter.workspacesIds);
    }
    if (!scope.isEmpty()) {
        conditions.append(QStringLiteral("(") + scope.join(QStringLiteral(" OR ")) +
                          QStringLiteral(")"));
        values.insert(values.end(), scopeValues.begin(), scopeValues.end());
    }
    if (!filter.conversationTypes.isEmpty()) {
        addIn(conditions, values, QStringLiteral("conversations.type"),
              typeNames(filter.conversationTypes));
    }
    for (const QString& contact : filter.contactsIds()) {
        conditions.append(hasCollaboratorSql());
        values.emplace_back(contact);
    }
}

// Keeps the previous entry object wherever the fresh one equals it: the common head, the common
// tail, then the middle by id.
ConversationListEntries resolveListEntries(const ConversationListEntries& previous,
                                           const QList<ConversationListEntry>& fresh)
{
    const qsizetype n = fresh.size();
    const qsizetype m = previous.size();
    ConversationListEntries out;
    out.reserve(n);
    for (const ConversationListEntry& entry : fresh) {
        out.append(std::make_shared<const ConversationListEntry>(entry));
    }
    const qsizetype shorter = std::min(n, m);
    qsizetype head = 0;
    while (head < shorter && *out[head] == *previous[head]) {
        out[head] = previous[head];
        ++head;
    }
    qsizetype tail = 0;
    while (head + tail < shorter && *out[n - 1 - tail] == *previous[m - 1 - tail]) {
        out[n - 1 - tail] = previous[m - 1 - tail];
        ++tail;
    }
    if (head + tail < n && head + tail < m) {
        QHash<QString, std::shared_ptr<const ConversationListEntry>> byId;
        for (qsizetype i = head; i < m - tail; ++i) {
            byId.insert(previous[i]->id, previous[i]);
        }
        for (qsizetype i = head; i < n - tail; ++i) {
            auto found = byId.find(out[i]->id);
            if (found != byId.end() && *found.value() == *out[i]) {
                out[i] = found.value();
            }
        }
    }
    return out;
}

QCoro::Task<sqlite::SqlResult<ConversationListEntries>>
runListQuery(std::shared_ptr<sqlite::Database> db, sqlite::BoundStatement statement,
             std::shared_ptr<ConversationListEntries> previous)
{
    auto selecting = db->select(std::move(statement.sql), std::move(statement.values));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    QList<ConversationListEntry> fresh;
    fresh.reserve(qsizetype(rows->size()));
    for (const sqlite::Row& row : *rows) {
        fresh.append(ConversationRowMapper::listEntryFromQueryRow(row));
    }
    *previous = resolveListEntries(*previous, fresh);
    // A copy: the task's result is moved out of what it is given.
    ConversationListEntries emitted = *previous;
    co_return emitted;
}

QCoro::Task<sqlite::SqlResult<qint64>> runCountQuery(std::shared_ptr<sqlite::Database> db,
                                                     QString sql, std::vector<SqlValue> values)
{
    auto selecting = db->selectOne(std::move(sql), std::move(values));
    auto row = co_await std::move(selecting);
    if (!row) {
        co_return std::unexpected(row.error());
    }
    co_return *row ? (*row)->value(0).toInteger().value_or(0) : 0;
}

} // namespace

sqlite::BoundStatement
LocalConversationDataSourceImpl::conversationListQuery(std::optional<QStringList> workspaceIds,
                                                       std::optional<ConversationKind> kind) const
{
    QStringList conditions;
    std::vector<SqlValue> values;
    if (kind) {
        conditions.append(QStringLiteral("kind = ?"));
        values.emplace_back(kindText(*kind));
    }
    if (workspaceIds && !workspaceIds->isEmpty()) {
        addIn(conditions, values, QStringLiteral("workspace_id"), *workspaceIds);
    }
    if (m_memberId) {
        conditions.append(QStringLiteral("active_member = ?"));
        values.emplace_back(true);
    }
    QString sql =
        QStringLiteral("SELECT ") + listColumns() + QStringLiteral(" FROM conversations ");
    if (!conditions.isEmpty()) {
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND ")) +
               QStringLiteral(" ");
    }
    return {sql + listOrder(), std::move(values)};
}

sqlite::BoundStatement LocalConversationDataSourceImpl::conversationListByVisibilityQuery(
    const std::optional<QList<CollaboratorRole>>& myRoles,
    const QList<ConversationVisibility>& visibilities, const QStringList& workspaceIds) const
{
    if (!m_memberId || visibilities.isEmpty() || (myRoles && myRoles->isEmpty())) {
        return emptyListQuery();
    }
    QStringList conditions{QStringLiteral("kind = ?"), QStringLiteral("type IN (?, ?)"),
                           QStringLiteral("active_member = ?")};
    std::vector<SqlValue> values{SqlValue(QStringLiteral("standard")),
                                 SqlValue(QStringLiteral("namedConversation")),
                                 SqlValue(QStringLiteral("asyncMeeting")), SqlValue(true)};
    const QString marks = sqlite::placeholderList(visibilities.size());
    conditions.append(visibilities.contains(ConversationVisibility::public_)
                          ? QStringLiteral("(visibility IN (") + marks +
                                QStringLiteral(") OR visibility IS NULL)")
                          : QStringLiteral("visibility IN (") + marks + QStringLiteral(")"));
    for (ConversationVisibility visibility : visibilities) {
        values.emplace_back(enumToText(kConversationVisibilityNames, visibility));
    }
    if (!workspaceIds.isEmpty()) {
        addIn(conditions, values, QStringLiteral("workspace_id"), workspaceIds);
    }
    if (myRoles) {
        conditions.append(
            QStringLiteral("EXISTS (SELECT 1 FROM conversation_collaborators AS c WHERE "
                           "c.conversation_id = conversations.id AND c.user_guid = ? AND "
                           "c.status = ? AND c.role_cd IN (") +
            sqlite::placeholderList(myRoles->size()) + QStringLiteral("))"));
        values.emplace_back(*m_memberId);
        values.emplace_back(QStringLiteral("active"));
        for (CollaboratorRole role : *myRoles) {
            values.emplace_back(enumToText(kCollaboratorRoleTexts, role));
        }
    }
    return {QStringLiteral("SELECT ") + listColumns() +
                QStringLiteral(" FROM conversations WHERE ") +
                conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ") + listOrder(),
            std::move(values)};
}

QCoro::Task<Result<QList<ConversationListEntry>>>
LocalConversationDataSourceImpl::readConversationList(std::optional<QStringList> workspaceIds,
                                                      std::optional<ConversationKind> kind)
{
    sqlite::BoundStatement statement = conversationListQuery(std::move(workspaceIds), kind);
    auto selecting = m_db->select(std::move(statement.sql), std::move(statement.values));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QList<ConversationListEntry> entries;
    entries.reserve(qsizetype(rows->size()));
    for (const sqlite::Row& row : *rows) {
        entries.append(ConversationRowMapper::listEntryFromQueryRow(row));
    }
    co_return entries;
}

Stream<Result<ConversationListEntries>>
LocalConversationDataSourceImpl::watchList(QStringList tables,
                                           std::function<sqlite::BoundStatement()> query)
{
    auto db = m_db;
    auto previous = std::make_shared<ConversationListEntries>();
    std::function<QCoro::Task<sqlite::SqlResult<ConversationListEntries>>()> read =
        [db, query, previous] { return runListQuery(db, query(), previous); };
    auto last = std::make_shared<std::optional<ConversationListEntries>>();
    return sqlite::watchDriftTables<ConversationListEntries>(m_db, std::move(tables),
                                                             std::move(read))
        .map([](const sqlite::SqlResult<ConversationListEntries>& event)
                 -> Result<ConversationListEntries> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return *event;
        })
        .where([last](const Result<ConversationListEntries>& event) {
            if (!event) {
                return true;
            }
            if (*last && sameConversationListEntries(**last, *event)) {
                return false;
            }
            *last = *event;
            return true;
        });
}

Stream<Result<ConversationListEntries>>
LocalConversationDataSourceImpl::watchConversationList(std::optional<ConversationKind> kind)
{
    std::weak_ptr<LocalConversationDataSourceImpl> weak = weak_from_this();
    return watchList({conversations_db::conversationsTable()}, [weak, kind] {
        auto self = weak.lock();
        return self ? self->conversationListQuery(std::nullopt, kind) : emptyListQuery();
    });
}

Stream<Result<ConversationListEntries>>
LocalConversationDataSourceImpl::watchConversationListByVisibility(
    std::optional<QList<CollaboratorRole>> myRoles, QList<ConversationVisibility> visibilities,
    QStringList workspaceIds)
{
    QStringList tables{conversations_db::conversationsTable()};
    if (myRoles) {
        tables.append(conversations_db::collaboratorsTable());
    }
    std::weak_ptr<LocalConversationDataSourceImpl> weak = weak_from_this();
    return watchList(tables, [weak, myRoles, visibilities, workspaceIds] {
        auto self = weak.lock();
        return self ? self->conversationListByVisibilityQuery(myRoles, visibilities, workspaceIds)
                    : emptyListQuery();
    });
}

QCoro::Task<Result<QList<Channel>>> LocalConversationDataSourceImpl::searchConversationsWith(
    SearchFilter filter, bool directMessagesPassTerm, QString orderBy)
{
    const bool termActive = filter.hasSearchTerm() && filter.conversationsIds.isEmpty();
    const bool scoped =
        termActive || !filter.conversationsIds.isEmpty() || !filter.workspacesIds.isEmpty();
    const bool narrowed = !filter.conversationTypes.isEmpty() || !filter.contacts.isEmpty();
    if (!scoped && !narrowed) {
        co_return QList<Channel>();
    }
    QStringList conditions;
    std::vector<SqlValue> values;
    if (!filter.conversationTypes.isEmpty()) {
        addIn(conditions, values, QStringLiteral("conversations.type"),
              typeNames(filter.conversationTypes));
    }
    for (const QString& contact : filter.contactsIds()) {
        conditions.append(hasCollaboratorSql());
        values.emplace_back(contact);
    }
    Condition base{.sql = conditions.isEmpty() ? QStringLiteral("1")
                                               : conditions.join(QStringLiteral(" AND ")),
                   .values = std::move(values)};
    if (!scoped) {
        auto reading = readChannels(std::move(base), std::move(orderBy));
        co_return co_await std::move(reading);
    }
    auto selecting = m_db->select(
        QStringLiteral("SELECT id, channel_name, type, workspace_id FROM conversations WHERE ") +
            base.sql + QStringLiteral(" ORDER BY id ASC"),
        base.values);
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    // The user's words are matched as text, never as a pattern (the expression escapes them).
    const QRegularExpression matcher = termActive
                                           ? SearchRegex::searchAllWordsRegExp(*filter.searchTerm)
                                           : SearchRegex::neverMatching();
    const QSet<QString> listedIds(filter.conversationsIds.begin(), filter.conversationsIds.end());
    const QSet<QString> listedWorkspaces(filter.workspacesIds.begin(), filter.workspacesIds.end());
    QStringList taken;
    for (const sqlite::Row& row : *rows) {
        const QString id = row.text(u"id").value_or(QString());
        bool take = false;
        if (termActive) {
            take = row.text(u"type") == QStringLiteral("directMessage")
                       ? directMessagesPassTerm
                       : matcher.match(row.text(u"channel_name").value_or(QString())).hasMatch();
        }
        take = take || listedIds.contains(id) ||
               listedWorkspaces.contains(row.text(u"workspace_id").value_or(QString()));
        if (take) {
            taken.append(id);
        }
    }
    if (taken.isEmpty()) {
        co_return QList<Channel>();
    }
    Condition chosen{.sql = QStringLiteral("id IN (") + sqlite::placeholderList(taken.size()) +
                            QStringLiteral(")"),
                     .values = {}};
    for (const QString& id : taken) {
        chosen.values.emplace_back(id);
    }
    auto reading = readChannels(std::move(chosen), std::move(orderBy));
    co_return co_await std::move(reading);
}

QCoro::Task<Result<QList<Channel>>>
LocalConversationDataSourceImpl::searchConversations(SearchFilter filter)
{
    return searchConversationsWith(std::move(filter), true, {});
}

QCoro::Task<Result<QList<Channel>>>
LocalConversationDataSourceImpl::searchConversationsExcludingDirectMessageNames(SearchFilter filter)
{
    return searchConversationsWith(std::move(filter), false,
                                   QStringLiteral("last_updated_ts DESC, id ASC"));
}

QCoro::Task<Result<QList<Channel>>>
LocalConversationDataSourceImpl::searchDirectMessagesByCollaborators(
    QList<QSet<QString>> userIdsPerTerm, SearchFilter filter)
{
    for (const QSet<QString>& userIds : userIdsPerTerm) {
        if (userIds.isEmpty()) {
            co_return QList<Channel>();
        }
    }
    QStringList conditions{QStringLiteral("conversations.type = ?")};
    std::vector<SqlValue> values{SqlValue(QStringLiteral("directMessage"))};
    for (const QSet<QString>& userIds : userIdsPerTerm) {
        QStringList ids(userIds.begin(), userIds.end());
        ids.sort();
        conditions.append(QStringLiteral("EXISTS (SELECT 1 FROM conversation_collaborators AS ac "
                                         "WHERE ac.conversation_id = conversations.id AND "
                                         "ac.user_guid IN (") +
                          sqlite::placeholderList(ids.size()) + QStringLiteral("))"));
        for (const QString& id : ids) {
            values.emplace_back(id);
        }
    }
    addDirectMessageScope(filter, conditions, values);
    auto reading = readChannels(
        Condition{.sql = conditions.join(QStringLiteral(" AND ")), .values = std::move(values)},
        QStringLiteral("conversations.id ASC"));
    co_return co_await std::move(reading);
}

QCoro::Task<Result<QSet<QString>>>
LocalConversationDataSourceImpl::readDirectMessageCollaboratorIds(SearchFilter filter)
{
    QStringList conditions{QStringLiteral("conversations.type = ?")};
    std::vector<SqlValue> values{SqlValue(QStringLiteral("directMessage"))};
    addDirectMessageScope(filter, conditions, values);
    auto selecting = m_db->select(
        QStringLiteral("SELECT cc.user_guid FROM conversation_collaborators AS cc INNER JOIN "
                       "conversations ON conversations.id = cc.conversation_id WHERE ") +
            conditions.join(QStringLiteral(" AND ")),
        std::move(values));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QSet<QString> ids;
    for (const sqlite::Row& row : *rows) {
        ids.insert(row.value(0).toText().value_or(QString()));
    }
    co_return ids;
}

QCoro::Task<Result<qint64>> LocalConversationDataSourceImpl::countAll()
{
    auto counting = runCountQuery(m_db, QStringLiteral("SELECT count(id) FROM conversations"), {});
    co_return toResult(co_await std::move(counting));
}

QCoro::Task<Result<qint64>> LocalConversationDataSourceImpl::countByWorkspace(QString workspaceId)
{
    std::vector<SqlValue> values{SqlValue(workspaceId)};
    auto counting = runCountQuery(
        m_db, QStringLiteral("SELECT count(id) FROM conversations WHERE workspace_id = ?"),
        std::move(values));
    co_return toResult(co_await std::move(counting));
}

QCoro::Task<Result<qint64>>
LocalConversationDataSourceImpl::getNotificationCount(QString conversationId)
{
    std::vector<SqlValue> values{SqlValue(conversationId)};
    auto counting =
        runCountQuery(m_db, QStringLiteral("SELECT unread_cnt FROM conversations WHERE id = ?"),
                      std::move(values));
    co_return toResult(co_await std::move(counting));
}

Stream<Result<qint64>> LocalConversationDataSourceImpl::watchCount(QString sql,
                                                                   std::vector<SqlValue> values)
{
    auto db = m_db;
    std::function<QCoro::Task<sqlite::SqlResult<qint64>>()> read = [db, sql, values] {
        return runCountQuery(db, sql, values);
    };
    auto last = std::make_shared<std::optional<qint64>>();
    return sqlite::watchDriftTables<qint64>(m_db, {conversations_db::conversationsTable()},
                                            std::move(read))
        .map([](const sqlite::SqlResult<qint64>& event) -> Result<qint64> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return *event;
        })
        .where([last](const Result<qint64>& event) {
            if (!event) {
                return true;
            }
            if (*last == *event) {
                return false;
            }
            *last = *event;
            return true;
        });
}

Stream<Result<qint64>>
LocalConversationDataSourceImpl::watchNotifiedCountByKind(ConversationKind kind)
{
    return watchCount(QStringLiteral("SELECT sum(unread_cnt) FROM conversations WHERE kind = ?"),
                      {SqlValue(kindText(kind))});
}

Stream<Result<qint64>> LocalConversationDataSourceImpl::watchAllConversationsCount()
{
    return watchCount(QStringLiteral("SELECT count(id) FROM conversations"), {});
}

std::optional<qint64> LocalConversationDataSourceImpl::databaseFileSizeInBytes() const
{
    if (m_dataFolder.isEmpty() || !QDir(m_dataFolder).exists()) {
        m_log->e(QStringLiteral("Could not measure the conversations database file"),
                 {.context = {{QStringLiteral("reason"), QStringLiteral("no data folder")}}});
        return std::nullopt;
    }
    const QString base = driftStorePath(m_dataFolder, DriftStore::conversations);
    qint64 total = 0;
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo file(base + suffix);
        if (file.exists()) {
            total += file.size();
        }
    }
    return total;
}

QCoro::Task<Result<qint64>> LocalConversationDataSourceImpl::getStorageSizeInBytes()
{
    if (auto size = databaseFileSizeInBytes()) {
        co_return *size;
    }
    auto counting = runCountQuery(
        m_db,
        QStringLiteral(
            "SELECT page_count * page_size AS size FROM pragma_page_count(), pragma_page_size()"),
        {});
    co_return toResult(co_await std::move(counting));
}

QCoro::Task<Result<QList<LightConversationData>>>
LocalConversationDataSourceImpl::readLightConversationDataByWorkspaceIds(QStringList workspaceIds)
{
    QList<LightConversationData> out;
    if (workspaceIds.isEmpty()) {
        co_return out;
    }
    QStringList conditions;
    std::vector<SqlValue> values;
    addIn(conditions, values, QStringLiteral("workspace_id"), workspaceIds);
    auto selecting = m_db->select(
        QStringLiteral("SELECT id, workspace_id, unread_cnt FROM conversations WHERE ") +
            conditions.first(),
        std::move(values));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    for (const sqlite::Row& row : *rows) {
        out.append(
            LightConversationData{.id = row.text(u"id").value_or(QString()),
                                  .workspaceId = row.text(u"workspace_id").value_or(QString()),
                                  .unreadCnt = row.integer(u"unread_cnt").value_or(0)});
    }
    co_return out;
}

bool sameConversationListEntries(const ConversationListEntries& a, const ConversationListEntries& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x == y || (x && y && *x == *y); });
}

} // namespace ondrel
