// The watches of whole conversations of the local conversation store.
#include "data/conversations/conversations_database.h"
#include "data/conversations/local_conversation_data_source_impl.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/core/logger_factory.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"
#include "platform/sqlite/drift_watch_tables.h"

namespace ondrel {

namespace {

QStringList conversationWatchTables()
{
    return {conversations_db::conversationsTable(), conversations_db::collaboratorsTable(),
            conversations_db::sourcesTable()};
}

// A collaborator row of the conversation for the user bound first (and the status bound second).
QString watchedMemberSql(bool withStatus)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM conversation_collaborators AS wm WHERE "
                          "wm.conversation_id = conversations.id AND wm.user_guid = ?") +
           (withStatus ? QStringLiteral(" AND wm.status = ?)") : QStringLiteral(")"));
}

QCoro::Task<sqlite::SqlResult<QHash<QString, ConversationBundle>>> noWatchedBundles()
{
    co_return QHash<QString, ConversationBundle>();
}

} // namespace

Stream<Result<QList<Channel>>>
LocalConversationDataSourceImpl::watchChannels(std::function<Condition()> condition,
                                               QString orderBy)
{
    auto db = m_db;
    std::function<QCoro::Task<sqlite::SqlResult<ConversationBundle>>()> read =
        [db, condition, orderBy] { return readBundleFrom(db, condition(), orderBy); };
    auto last = std::make_shared<std::optional<ConversationBundle>>();
    auto log = m_log;
    return sqlite::watchDriftTables<ConversationBundle>(m_db, conversationWatchTables(),
                                                        std::move(read))
        .where([last](const sqlite::SqlResult<ConversationBundle>& event) {
            if (!event) {
                // The next good read is delivered whatever it holds.
                last->reset();
                return true;
            }
            if (*last && (*last)->isSameAs(*event)) {
                return false;
            }
            *last = *event;
            return true;
        })
        .map([log](const sqlite::SqlResult<ConversationBundle>& event) -> Result<QList<Channel>> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return mapBundleWith(*event, *log);
        });
}

Stream<Result<QList<Channel>>> LocalConversationDataSourceImpl::watchAll()
{
    return watchChannels([] { return Condition{}; }, {});
}

Stream<Result<QList<Channel>>>
LocalConversationDataSourceImpl::watchByWorkspace(QString workspaceId)
{
    std::weak_ptr<LocalConversationDataSourceImpl> weak = weak_from_this();
    // Built at every read: setting the member id adds the active-member condition.
    return watchChannels(
        [weak, workspaceId] {
            Condition condition{.sql = QStringLiteral("workspace_id = ?"),
                                .values = {sqlite::SqlValue(workspaceId)}};
            auto self = weak.lock();
            if (self && self->m_memberId) {
                condition.sql += QStringLiteral(" AND active_member = 1");
            }
            return condition;
        },
        {});
}

Stream<Result<QList<Channel>>> LocalConversationDataSourceImpl::watchBySourceId(QString sourceValue)
{
    return watchChannels(
        [sourceValue] {
            return Condition{
                .sql = QStringLiteral("EXISTS (SELECT 1 FROM conversation_sources AS ws WHERE "
                                      "ws.conversation_id = conversations.id AND ws.value = ?)"),
                .values = {sqlite::SqlValue(sourceValue)}};
        },
        {});
}

Stream<Result<QList<Channel>>>
LocalConversationDataSourceImpl::watchMutualChannels(QString myUserId, QString otherUserId)
{
    return watchChannels(
        [myUserId, otherUserId] {
            return Condition{.sql = watchedMemberSql(false) + QStringLiteral(" AND ") +
                                    watchedMemberSql(false),
                             .values = {sqlite::SqlValue(myUserId), sqlite::SqlValue(otherUserId)}};
        },
        QStringLiteral("conversations.last_updated_ts DESC"));
}

Stream<Result<QList<Channel>>>
LocalConversationDataSourceImpl::watchAllMemberConversations(QString userId)
{
    return watchChannels(
        [userId] {
            return Condition{.sql = watchedMemberSql(true),
                             .values = {sqlite::SqlValue(userId),
                                        sqlite::SqlValue(enumToText(kCollaboratorStatusNames,
                                                                    CollaboratorStatus::active))}};
        },
        {});
}

Stream<Result<std::optional<Channel>>> LocalConversationDataSourceImpl::watchById(QString id)
{
    if (!m_watchRegistry) {
        std::weak_ptr<LocalConversationDataSourceImpl> weak = weak_from_this();
        WatchRegistry::Options options{
            .isSame = [](const ConversationBundle& a,
                         const ConversationBundle& b) { return a.isSameAs(b); },
            // Only a listener's first value fills the cache; later changes reach it through the
            // store's own writes.
            .onAnswered = [weak](const QString&,
                                 const Channel& channel) -> std::optional<sqlite::SqliteError> {
                if (auto self = weak.lock()) {
                    self->fillFromReads({channel});
                }
                return std::nullopt;
            },
            // A pass is a guarded read: what is written or removed meanwhile is not cached from it.
            .onPassStarted =
                [weak] {
                    if (auto self = weak.lock()) {
                        self->m_guard.beginRead();
                    }
                },
            .onPassFinished =
                [weak] {
                    if (auto self = weak.lock()) {
                        self->m_guard.endRead();
                    }
                },
        };
        WatchRegistry::ReadMany readMany = [weak](QStringList ids) {
            auto self = weak.lock();
            return self ? self->readBundlesById(std::move(ids)) : noWatchedBundles();
        };
        WatchRegistry::Mapper mapper =
            [](const ConversationBundle& bundle) -> sqlite::SqlResult<Channel> {
            if (bundle.conversations.empty()) {
                return std::unexpected(sqlite::SqliteError::mapping(
                    QStringLiteral("A conversation's rows without the conversation")));
            }
            auto channel = ConversationRowMapper::fromRow(bundle.conversations.front(),
                                                          bundle.collaborators, bundle.sources);
            if (!channel) {
                return std::unexpected(sqlite::SqliteError::mapping(channel.error().message));
            }
            return *channel;
        };
        m_watchRegistry = WatchRegistry::create(m_db, std::move(mapper), std::move(readMany),
                                                conversationWatchTables(), std::move(options));
    }
    return m_watchRegistry->watch(std::move(id))
        .map([](const WatchRegistry::Event& event) -> Result<std::optional<Channel>> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return *event;
        });
}

} // namespace ondrel
