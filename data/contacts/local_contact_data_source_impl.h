#pragma once

#include "data/contacts/contact_row_mapper.h"
#include "domain/contacts/contact.h"
#include "domain/contacts/contact_lookup_info.h"
#include "domain/conversations/search_filter.h"
#include "domain/core/peek_cache_diagnostics.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"
#include "platform/docstore/document_database.h"
#include "platform/sqlite/database.h"
#include "platform/sqlite/drift_peek_fill_guard.h"
#include "platform/sqlite/drift_watch_by_id_registry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <list>
#include <memory>

namespace ondrel {

class OndrelLogger;

// Drops what the document store kept of contacts before the contacts database: the store
// "contacts" and the main store's "contact_refresh_time". A failure is logged and the drop runs
// again at the next start or clear; it never fails its caller.
class LegacyContactsStoreCleanup
{
public:
    // A null handle: nothing to drop.
    explicit LegacyContactsStoreCleanup(docstore::DocumentDatabase database);

    static QString storeName() { return QStringLiteral("contacts"); }
    // The document store's main store, which holds loose records.
    static QString mainStoreName() { return QStringLiteral("_main"); }
    static QString refreshTimeKey() { return QStringLiteral("contact_refresh_time"); }

    QCoro::Task<void> run();

private:
    docstore::DocumentDatabase m_database;
    std::shared_ptr<OndrelLogger> m_log;
};

// The one local store of contacts over the contacts database: ordered reads with an LRU cache of
// 300 contacts that `peek` answers synchronously, writes that compare with the stored rows and
// write only what differs (in one transaction), removal, the watches of all contacts, of one
// contact and of sets of contacts (shared per id and per id set), and the local search. Event
// loop only; statements run on the database's worker.
//
// The cache follows the table: this store's own upserts are announced as inserts and already
// written through, so an insert changes nothing; a delete by anyone prunes the cached ids that
// have no row any more; any other change (an update statement, a commit of another connection)
// empties it. A read in flight never puts into the cache a contact written, removed or cleared
// meanwhile (`DriftPeekFillGuard`).
//
// A stored row that cannot be read is left out of lists and searches (and logged), so one bad
// row cannot blank every list that includes it; a single read or watch of that id fails.
class LocalContactDataSourceImpl final
    : public PeekCacheDiagnostics,
      public std::enable_shared_from_this<LocalContactDataSourceImpl>
{
public:
    struct Deps
    {
        std::shared_ptr<sqlite::Database> database;
        // The document-store database that holds the store "contacts"; a null handle: nothing
        // to drop.
        docstore::DocumentDatabase legacyDatabase = {};
    };

    // A condition over the contacts table with its bound values (a fixed SQL fragment; every
    // value from outside is bound).
    struct Condition
    {
        QString sql = {};
        std::vector<sqlite::SqlValue> values = {};
    };

    // The three parts of a search: the ids it is limited to (none: the whole table), the row
    // matcher and the prefilter of the query.
    struct SearchPlan
    {
        std::optional<QStringList> ids = {};
        std::function<bool(const ContactRow&)> matcher = {};
        std::optional<Condition> prefilter = {};
    };

    static constexpr int kCacheCapacity = 300;
    // Bound values per statement, the condition's own values counted.
    static constexpr int kMaxBoundValues = 500;

    // Starts the legacy clean-up (not awaited) and listens to the table's changes.
    static std::shared_ptr<LocalContactDataSourceImpl> create(Deps deps);
    ~LocalContactDataSourceImpl() override;

    // --- Reads ---
    std::optional<Contact> peek(const QString& id);
    QCoro::Task<Result<std::optional<Contact>>> readById(QString id);
    // In the order of `ids`, an id given twice answered twice; ids without a row left out.
    QCoro::Task<Result<QList<Contact>>> readByIds(QStringList ids);
    // Every stored contact by id; the cache is not touched.
    QCoro::Task<Result<QList<Contact>>> readAll();
    QCoro::Task<Result<QList<ContactIndexInfo>>>
    readAllIndexInfo(bool includePhoneContacts = false);
    // The given contacts that have at least one identity.
    QCoro::Task<Result<QList<Contact>>> readNotNotifiedContacts(QStringList ids);
    QCoro::Task<Result<QSet<QString>>> getExistingIds(QStringList ids);
    QCoro::Task<Result<qint64>> length();
    // The UTF-8 length of the JSON text of every stored contact's record map.
    QCoro::Task<Result<qint64>> getLocalDatabaseSize();
    int getPeekCacheSize() const override { return int(m_cache.size()); }
    void clearPeekCache() override;

    // --- Writes ---
    // Contacts without a user id are dropped unless they are phone contacts.
    QCoro::Task<VoidResult> bulkUpsert(QList<Contact> contacts);
    // Writes the contact whatever its id (contacts with an empty id share one row).
    QCoro::Task<VoidResult> upsert(Contact contact);
    QCoro::Task<VoidResult> bulkRemove(QStringList ids);
    // Deletes every contact (the sync cursors stay) and empties the cache, then drops the
    // legacy store.
    QCoro::Task<VoidResult> clear();
    // Stops following the table's changes.
    QCoro::Task<void> dispose();

    // --- Watches ---
    Stream<Result<QList<Contact>>> watchAll(bool includePhoneContacts = true);
    Stream<Result<QList<Contact>>> watchAllPhoneContacts();
    Stream<Result<std::optional<Contact>>> watchById(QString id);
    // The contacts of the ids in ascending id order; any order or repeat of the same ids shares
    // one entry.
    Stream<Result<QList<Contact>>> watchByIds(QStringList ids);

    // --- Search ---
    // Contacts whose names or e-mail identities contain the term, ignoring case and accents,
    // in ascending user id.
    QCoro::Task<Result<QList<Contact>>> searchContacts(SearchFilter filter);
    Stream<Result<QList<Contact>>> watchSearchContacts(SearchFilter filter);

    // The distinct ids, sorted, joined by U+0000.
    static QString idSetKey(const QStringList& ids);
    static std::optional<SearchPlan> searchPlan(const SearchFilter& filter);
    // "search_text LIKE ? ESCAPE '\' OR ...", one pattern per distinct folded word.
    static Condition searchPrefilter(const QString& term);
    static std::function<bool(const ContactRow&)> searchMatcher(const QString& term);

    // For tests: entries of the shared watches.
    int byIdWatchCount() const;
    int byIdsWatchCount() const;

private:
    using ByIdRegistry = sqlite::DriftWatchByIdRegistry<sqlite::Row, Contact>;
    using ByIdsRegistry = sqlite::DriftWatchByIdRegistry<std::vector<ContactRow>, QList<Contact>>;

    explicit LocalContactDataSourceImpl(Deps deps);

    // The rows of a guarded read as contacts, into the cache.
    Result<QList<Contact>> filledFrom(const sqlite::SqlResult<std::vector<ContactRow>>& rows);
    QCoro::Task<VoidResult> writeContacts(QList<Contact> contacts);

    std::optional<Contact> cached(const QString& id);
    void fill(const QList<Contact>& contacts);
    void writeThrough(const QList<Contact>& contacts);
    void forget(const QStringList& ids);
    void evictOverflow();
    void invalidateOnRowChanges(const sqlite::TableUpdates& updates);
    QCoro::Task<void> pruneDeleted();

    Stream<Result<QList<Contact>>>
    watchRows(Stream<sqlite::SqlResult<std::vector<ContactRow>>> rows,
              std::function<bool(const ContactRow&)> where = {});
    Stream<sqlite::SqlResult<std::vector<ContactRow>>>
    watchRowsOf(std::optional<QStringList> ids, std::optional<Condition> condition);
    template <typename Registry, typename Value> typename Registry::Options passOptions();
    ByIdRegistry& byIdRegistry();
    ByIdsRegistry& byIdsRegistry();

    std::shared_ptr<sqlite::Database> m_db;
    std::shared_ptr<LegacyContactsStoreCleanup> m_legacy;
    std::shared_ptr<OndrelLogger> m_log;
    // Least recently used first.
    std::list<Contact> m_cacheOrder;
    QHash<QString, std::list<Contact>::iterator> m_cache;
    sqlite::DriftPeekFillGuard m_guard;
    Subscription m_rowChanges;
    std::shared_ptr<ByIdRegistry> m_byIdRegistry;
    std::shared_ptr<ByIdsRegistry> m_byIdsRegistry;
};

} // namespace ondrel
