#pragma once

#include "data/conversations/conversation_row_mapper.h"
#include "domain/conversations/conversation_list_entry.h"
#include "domain/conversations/light_conversation_data.h"
#include "domain/conversations/public_conversation.h"
#include "domain/conversations/search_filter.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_peek_fill_guard.h"

#include <QHash>
#include <QSet>
#include <list>
#include <memory>

namespace ondrel {

class OndrelLogger;

namespace sqlite {
template <typename Raw, typename Value> class DriftWatchByIdRegistry;
}

// A conversation write refused because the signed-in member is not known yet (the active-member
// flag of every row depends on it).
struct MemberIdNotInitializedError : ErrorCause
{
    explicit MemberIdNotInitializedError(QString text) : message(std::move(text)) {}
    QString message;
    QString toString() const override { return message; }
};

// The rows of a set of conversations as read together in one read transaction: the conversation
// rows in query order, their collaborator rows by conversation id then position, their source
// rows by conversation id then row id.
struct ConversationBundle
{
    std::vector<ConversationRow> conversations = {};
    std::vector<CollaboratorRow> collaborators = {};
    std::vector<SourceRow> sources = {};

    bool isSameAs(const ConversationBundle& other) const
    {
        return conversations == other.conversations && collaborators == other.collaborators &&
               sources == other.sources;
    }
    bool operator==(const ConversationBundle& other) const { return isSameAs(other); }
};

// Drops the records of the old document store of conversations ("channel_v2"); a failure is
// logged and tried again at the next start or clear.
class LegacyConversationsStoreCleanup
{
public:
    explicit LegacyConversationsStoreCleanup(docstore::DocumentDatabase database);
    QCoro::Task<void> run();

private:
    docstore::DocumentDatabase m_database;
    std::shared_ptr<OndrelLogger> m_log;
};

// A list of entries as the list watches emit it: an entry that did not change is the same object
// from one emission to the next, so a list view can skip it by comparing pointers.
using ConversationListEntries = QList<std::shared_ptr<const ConversationListEntry>>;
// Two lists hold equal entries in the same order (the same object, or equal values), so a watch
// can skip an emission that changes nothing.
bool sameConversationListEntries(const ConversationListEntries& a,
                                 const ConversationListEntries& b);

// The one local store of conversations over the conversations database: bundle reads mapped to
// `Channel` records, an LRU cache of 300 conversations that `peek` answers synchronously, the
// write paths that skip unchanged records, removal, the member id every write of whole
// conversations needs, the in-memory memo of public conversations, and the read-only queries of
// the lists, search, counters and storage screen. Event loop only; statements run on the
// database's worker.
class LocalConversationDataSourceImpl
    : public std::enable_shared_from_this<LocalConversationDataSourceImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<sqlite::Database> database;
        // The document-store database that holds "channel_v2"; a null handle: nothing to drop.
        docstore::DocumentDatabase legacyDatabase = {};
        // The persistent data folder (the database file's size); empty: the page count is used.
        QString dataFolder = {};
        Clock& clock;
    };

    // A partial update: an absent field keeps the stored value.
    struct Update
    {
        std::optional<qint64> unheardCount = {};
        std::optional<qint64> lastHeardTs = {};
        std::optional<DateTime> sortOrder = {};
        std::optional<QString> imageUrl = {};
        std::optional<QList<Attachment>> attachments = {};
        std::optional<AvatarLayout> avatars = {};
        std::optional<qint64> lastTimeVisitedTs = {};
        std::optional<QList<Collaborator>> collaborators = {};
        std::optional<qint64> seenSeq = {};
    };

    static constexpr int kCacheCapacity = 300;

    // Starts the legacy clean-up (not awaited).
    static std::shared_ptr<LocalConversationDataSourceImpl> create(Deps deps);

    QCoro::Task<Result<std::optional<Channel>>> read(QString id);
    // Every stored conversation by id; the cache is not touched.
    QCoro::Task<Result<QList<Channel>>> readAll();
    // In the order of `ids` (an id given twice is answered twice); ids not stored are left out.
    QCoro::Task<Result<QList<Channel>>> readByIds(QStringList ids);
    QCoro::Task<Result<QList<Channel>>> readConversationByWorkspaceIds(QStringList workspaceIds);
    std::optional<Channel> peek(const QString& id);
    int getPeekCacheSize() const { return int(m_cache.size()); }
    void clearPeekCache();
    // Once until the next `clear`: the favourites, then the newest `limit` conversations of
    // `kind`, into the cache.
    QCoro::Task<VoidResult> warmConversations(bool includeFavorites, int limit,
                                              ConversationKind kind);

    // The updated conversation, the stored one when nothing differs, none when it is not stored.
    QCoro::Task<Result<std::optional<Channel>>> update(QString id, Update fields);
    QCoro::Task<VoidResult> upsert(Channel channel);
    // Records with a deletion time are removed; the others are written when `shouldUpsert`
    // passes and their rows differ from the stored ones.
    QCoro::Task<VoidResult> bulkUpsert(QList<Channel> channels);
    QCoro::Task<VoidResult> remove(QString id);
    QCoro::Task<VoidResult> bulkRemove(QStringList ids);
    void setMyMemberId(const QString& memberId);
    std::optional<QString> myMemberId() const { return m_memberId; }
    // Forgets the member id, the memo and the cache and deletes every conversation (the sync
    // cursors stay), then drops the legacy store.
    QCoro::Task<VoidResult> clear();

    std::optional<PublicConversation> readPublicConversation(const QString& id) const;
    void savePublicConversation(const QString& id, PublicConversation conversation);

    // --- Queries ---
    QCoro::Task<Result<QList<ConversationListEntry>>>
    readConversationList(std::optional<QStringList> workspaceIds = std::nullopt,
                         std::optional<ConversationKind> kind = std::nullopt);
    Stream<Result<ConversationListEntries>>
    watchConversationList(std::optional<ConversationKind> kind = std::nullopt);
    Stream<Result<ConversationListEntries>>
    watchConversationListByVisibility(std::optional<QList<CollaboratorRole>> myRoles,
                                      QList<ConversationVisibility> visibilities,
                                      QStringList workspaceIds);
    QCoro::Task<Result<QList<Channel>>> searchConversations(SearchFilter filter);
    QCoro::Task<Result<QList<Channel>>>
    searchConversationsExcludingDirectMessageNames(SearchFilter filter);
    QCoro::Task<Result<QList<Channel>>>
    searchDirectMessagesByCollaborators(QList<QSet<QString>> userIdsPerTerm, SearchFilter filter);
    QCoro::Task<Result<QSet<QString>>> readDirectMessageCollaboratorIds(SearchFilter filter);
    QCoro::Task<Result<qint64>> countAll();
    QCoro::Task<Result<qint64>> countByWorkspace(QString workspaceId);
    QCoro::Task<Result<qint64>> getNotificationCount(QString conversationId);
    Stream<Result<qint64>> watchNotifiedCountByKind(ConversationKind kind);
    Stream<Result<qint64>> watchAllConversationsCount();
    QCoro::Task<Result<qint64>> getStorageSizeInBytes();
    QCoro::Task<Result<QList<LightConversationData>>>
    readLightConversationDataByWorkspaceIds(QStringList workspaceIds);

    // --- Watches of whole conversations: each follows the three conversation tables and emits
    // only when the rows it selects changed; they do not fill the cache (`watchById` does, at a
    // listener's first value). ---
    Stream<Result<QList<Channel>>> watchAll();
    // None while the conversation is not stored.
    Stream<Result<std::optional<Channel>>> watchById(QString id);
    // Once the member id is set, only the conversations the member is active in.
    Stream<Result<QList<Channel>>> watchByWorkspace(QString workspaceId);
    // A source of any type with this value.
    Stream<Result<QList<Channel>>> watchBySourceId(QString sourceValue);
    // Both users among the collaborators, whatever their status; newest first.
    Stream<Result<QList<Channel>>> watchMutualChannels(QString myUserId, QString otherUserId);
    Stream<Result<QList<Channel>>> watchAllMemberConversations(QString userId);

    // A list query's SQL and values (the exact texts the lists run), for the current member id.
    sqlite::BoundStatement conversationListQuery(std::optional<QStringList> workspaceIds,
                                                 std::optional<ConversationKind> kind) const;
    sqlite::BoundStatement
    conversationListByVisibilityQuery(const std::optional<QList<CollaboratorRole>>& myRoles,
                                      const QList<ConversationVisibility>& visibilities,
                                      const QStringList& workspaceIds) const;

    // A condition over the conversations table with its bound values.
    struct Condition
    {
        QString sql = QStringLiteral("1");
        std::vector<sqlite::SqlValue> values = {};
    };
    // The bundle of the conversations matching `condition`, ordered by `orderBy` (id ascending
    // when empty): three statements in one worker call and one read transaction.
    QCoro::Task<sqlite::SqlResult<ConversationBundle>> readBundle(Condition condition,
                                                                  QString orderBy = {});
    static QCoro::Task<sqlite::SqlResult<ConversationBundle>>
    readBundleFrom(std::shared_ptr<sqlite::Database> db, Condition condition, QString orderBy);
    // Per-id bundles of `ids` (the per-id watches' loader).
    QCoro::Task<sqlite::SqlResult<QHash<QString, ConversationBundle>>>
    readBundlesById(QStringList ids);

    // Whether `incoming` is to replace `stored` (see bulkUpsert).
    static bool shouldUpsert(const std::optional<Channel>& stored, const Channel& incoming);

private:
    explicit LocalConversationDataSourceImpl(Deps deps);

    QList<Channel> mapBundle(const ConversationBundle& bundle) const;
    // A row that cannot be read is left out and logged.
    static QList<Channel> mapBundleWith(const ConversationBundle& bundle, OndrelLogger& log);
    QCoro::Task<Result<QList<Channel>>> readChannels(Condition condition, QString orderBy = {},
                                                     bool remember = false, bool skip = false);
    void fillFromReads(const QList<Channel>& channels);
    void touch(const QString& id);
    void putInCache(const Channel& channel);
    void evictOverCapacity();
    void writeThrough(const QList<Channel>& channels);
    QCoro::Task<VoidResult> writeChannels(QList<Channel> channels, ConversationBundle stored);
    QCoro::Task<VoidResult> writeScalarRow(Channel channel, std::optional<bool> activeMember);
    Result<QString> requireMemberId(const QString& label);
    QCoro::Task<Result<QList<Channel>>>
    searchConversationsWith(SearchFilter filter, bool directMessagesPassTerm, QString orderBy);
    Stream<Result<ConversationListEntries>>
    watchList(QStringList tables, std::function<sqlite::BoundStatement()> query);
    Stream<Result<qint64>> watchCount(QString sql, std::vector<sqlite::SqlValue> values);
    std::optional<qint64> databaseFileSizeInBytes() const;
    using WatchRegistry = sqlite::DriftWatchByIdRegistry<ConversationBundle, Channel>;
    Stream<Result<QList<Channel>>> watchChannels(std::function<Condition()> condition,
                                                 QString orderBy);

    std::shared_ptr<sqlite::Database> m_db;
    QString m_dataFolder;
    Clock& m_clock;
    std::shared_ptr<LegacyConversationsStoreCleanup> m_legacy;
    std::shared_ptr<OndrelLogger> m_log;
    std::optional<QString> m_memberId;
    // Least recently used first.
    std::list<Channel> m_cacheOrder;
    QHash<QString, std::list<Channel>::iterator> m_cache;
    sqlite::DriftPeekFillGuard m_guard;
    QHash<QString, PublicConversation> m_publicConversations;
    bool m_warmed = false;
    // Made at the first `watchById`, kept for the life of the store.
    std::shared_ptr<WatchRegistry> m_watchRegistry;
};

} // namespace ondrel
