#include "data/contacts/local_contact_data_source_impl.h"

#include "data/contacts/contacts_database.h"
#include "data/core/sqlite_error_cause.h"
#include "domain/contacts/search_regex.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"
#include "platform/async/just_stream.h"
#include "platform/sqlite/drift_watch_tables.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using sqlite::SqlValue;
using Condition = LocalContactDataSourceImpl::Condition;
using ContactRows = std::vector<ContactRow>;

// Brackets a cache-filling read, also when it fails or is abandoned.
struct GuardedContactRead
{
    explicit GuardedContactRead(sqlite::DriftPeekFillGuard& g) : guard(g) { guard.beginRead(); }
    ~GuardedContactRead() { guard.endRead(); }
    GuardedContactRead(const GuardedContactRead&) = delete;
    GuardedContactRead& operator=(const GuardedContactRead&) = delete;
    sqlite::DriftPeekFillGuard& guard;
};

QStringList distinctContactIds(const QStringList& ids)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            out.append(id);
        }
    }
    return out;
}

sqlite::BoundStatement selectContactsStatement(const std::optional<Condition>& condition)
{
    QString sql =
        QStringLiteral("SELECT ") + ContactRow::selectColumns() + QStringLiteral(" FROM contacts");
    std::vector<SqlValue> values;
    if (condition) {
        sql += QStringLiteral(" WHERE (") + condition->sql + QStringLiteral(")");
        values = condition->values;
    }
    sql += QStringLiteral(" ORDER BY user_id ASC");
    return sqlite::BoundStatement{std::move(sql), std::move(values)};
}

// One statement per slice of the (distinct) ids, each binding at most the allowed values.
std::vector<sqlite::BoundStatement>
contactsByIdsStatements(const QStringList& ids, const std::optional<Condition>& condition)
{
    const qsizetype own = condition ? qsizetype(condition->values.size()) : 0;
    const qsizetype slice =
        std::max<qsizetype>(1, LocalContactDataSourceImpl::kMaxBoundValues - own);
    std::vector<sqlite::BoundStatement> statements;
    for (qsizetype start = 0; start < ids.size(); start += slice) {
        const QStringList part = ids.mid(start, slice);
        QString sql = QStringLiteral("SELECT ") + ContactRow::selectColumns() +
                      QStringLiteral(" FROM contacts WHERE user_id IN (") +
                      sqlite::placeholderList(part.size()) + QStringLiteral(")");
        std::vector<SqlValue> values;
        values.reserve(std::size_t(part.size() + own));
        for (const QString& id : part) {
            values.emplace_back(id);
        }
        if (condition) {
            sql += QStringLiteral(" AND (") + condition->sql + QStringLiteral(")");
            values.insert(values.end(), condition->values.begin(), condition->values.end());
        }
        sql += QStringLiteral(" ORDER BY user_id ASC");
        statements.push_back(sqlite::BoundStatement{std::move(sql), std::move(values)});
    }
    return statements;
}

sqlite::SqlResult<void> appendContactRows(const sqlite::Rows& rows, ContactRows& out)
{
    for (const sqlite::Row& row : rows) {
        auto read = ContactRow::fromSqlRow(row);
        if (!read) {
            return std::unexpected(read.error());
        }
        out.push_back(std::move(*read));
    }
    return {};
}

// Slices are each in id order; several of them are merged into one order.
void sortContactRows(ContactRows& rows, std::size_t statements)
{
    if (statements > 1) {
        std::stable_sort(rows.begin(), rows.end(), [](const ContactRow& a, const ContactRow& b) {
            return a.userId < b.userId;
        });
    }
}

QCoro::Task<sqlite::SqlResult<ContactRows>> selectContactRows(std::shared_ptr<sqlite::Database> db,
                                                              std::optional<Condition> condition)
{
    const sqlite::BoundStatement statement = selectContactsStatement(condition);
    auto selecting = db->select(statement.sql, statement.values);
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    ContactRows out;
    out.reserve(rows->size());
    if (auto read = appendContactRows(*rows, out); !read) {
        co_return std::unexpected(read.error());
    }
    co_return out;
}

QCoro::Task<sqlite::SqlResult<ContactRows>>
readContactRowsByIds(std::shared_ptr<sqlite::Database> db, QStringList ids,
                     std::optional<Condition> condition)
{
    const QStringList distinct = distinctContactIds(ids);
    if (distinct.isEmpty()) {
        co_return ContactRows();
    }
    std::vector<sqlite::BoundStatement> statements = contactsByIdsStatements(distinct, condition);
    const std::size_t count = statements.size();
    auto selecting = db->selectBatch(std::move(statements));
    auto batches = co_await std::move(selecting);
    if (!batches) {
        co_return std::unexpected(batches.error());
    }
    ContactRows out;
    for (const sqlite::Rows& rows : *batches) {
        if (auto read = appendContactRows(rows, out); !read) {
            co_return std::unexpected(read.error());
        }
    }
    sortContactRows(out, count);
    co_return out;
}

struct ContactsWrite
{
    // Distinct ids in the order they first appeared, each with its last row.
    QStringList order;
    QHash<QString, ContactRow> rows;
};

// On the worker, in one transaction: reads the stored rows of the ids and upserts the rows that
// differ, announced as inserts (they are written through by the store). Answers the ids written.
sqlite::SqlResult<QSet<QString>> writeChangedContactRows(sqlite::Connection& connection,
                                                         const ContactsWrite& write)
{
    QHash<QString, ContactRow> stored;
    for (const sqlite::BoundStatement& statement : contactsByIdsStatements(write.order, {})) {
        auto rows = connection.select(statement.sql, statement.values);
        if (!rows) {
            return std::unexpected(rows.error());
        }
        ContactRows read;
        if (auto mapped = appendContactRows(*rows, read); !mapped) {
            return std::unexpected(mapped.error());
        }
        for (ContactRow& row : read) {
            stored.insert(row.userId, std::move(row));
        }
    }
    const auto inserts = sqlite::writesTo(contacts_db::contactsTable(), sqlite::UpdateKind::Insert);
    QSet<QString> written;
    for (const QString& id : write.order) {
        const ContactRow& row = write.rows[id];
        if (auto current = stored.find(id); current != stored.end() && *current == row) {
            continue;
        }
        auto statement = sqlite::insertStatement(contacts_db::contacts(), row.toCompanion(),
                                                 sqlite::InsertMode::Upsert);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        if (auto done = connection.execute(statement->sql, statement->values, inserts); !done) {
            return std::unexpected(done.error());
        }
        written.insert(id);
    }
    return written;
}

sqlite::SqlResult<qint64> deleteContactRows(sqlite::Connection& connection, const QStringList& ids)
{
    const auto deletes = sqlite::writesTo(contacts_db::contactsTable(), sqlite::UpdateKind::Delete);
    qint64 deleted = 0;
    for (qsizetype start = 0; start < ids.size();
         start += LocalContactDataSourceImpl::kMaxBoundValues) {
        const QStringList part = ids.mid(start, LocalContactDataSourceImpl::kMaxBoundValues);
        std::vector<SqlValue> values(part.begin(), part.end());
        auto done =
            connection.execute(QStringLiteral("DELETE FROM contacts WHERE user_id IN (") +
                                   sqlite::placeholderList(part.size()) + QStringLiteral(")"),
                               values, deletes);
        if (!done) {
            return std::unexpected(done.error());
        }
        deleted += done->changes;
    }
    return deleted;
}

std::function<docstore::StoreStatus(docstore::Transaction&)>
dropLegacyContacts(std::shared_ptr<int> dropped)
{
    return [dropped](docstore::Transaction& transaction) -> docstore::StoreStatus {
        *dropped = transaction.clear(LegacyContactsStoreCleanup::storeName());
        transaction.remove(LegacyContactsStoreCleanup::mainStoreName(),
                           LegacyContactsStoreCleanup::refreshTimeKey());
        return std::nullopt;
    };
}

QList<Contact> readableContacts(const ContactRows& rows, OndrelLogger& log)
{
    QList<Contact> contacts;
    contacts.reserve(qsizetype(rows.size()));
    for (const ContactRow& row : rows) {
        auto contact = ContactRowMapper::fromRow(row);
        if (!contact) {
            log.e(QStringLiteral("Skipping a stored contact whose row cannot be read"),
                  {.cause = contact.error(), .context = {{QStringLiteral("id"), row.userId}}});
            continue;
        }
        contacts.append(std::move(*contact));
    }
    return contacts;
}

} // namespace

// --- LegacyContactsStoreCleanup ---

LegacyContactsStoreCleanup::LegacyContactsStoreCleanup(docstore::DocumentDatabase database)
    : m_database(std::move(database)),
      m_log(LoggerFactory::getLogger(QStringLiteral("LegacyContactsStoreCleanup")))
{}

QCoro::Task<void> LegacyContactsStoreCleanup::run()
{
    if (m_database.isNull()) {
        co_return;
    }
    auto log = m_log;
    auto dropped = std::make_shared<int>(0);
    auto dropping = m_database.transaction(dropLegacyContacts(dropped));
    const docstore::StoreStatus failed = co_await std::move(dropping);
    if (failed) {
        log->e(QStringLiteral("Failed to drop the legacy contacts store; will retry next launch"),
               {.ex = LoggedError(OndrelError{.message = failed->toString()})});
        co_return;
    }
    if (*dropped > 0) {
        log->i(QStringLiteral("Dropped %1 legacy contact records from the store contacts")
                   .arg(*dropped));
    }
}

// --- Construction ---

std::shared_ptr<LocalContactDataSourceImpl> LocalContactDataSourceImpl::create(Deps deps)
{
    std::shared_ptr<LocalContactDataSourceImpl> store(
        new LocalContactDataSourceImpl(std::move(deps)));
    runDetached(store->m_legacy->run(), QStringLiteral("legacy contacts clean-up"));
    std::weak_ptr<LocalContactDataSourceImpl> weak = store;
    store->m_rowChanges = store->m_db->tableUpdates({contacts_db::contactsTable()})
                              .listen([weak](const sqlite::TableUpdates& updates) {
                                  if (auto self = weak.lock()) {
                                      self->invalidateOnRowChanges(updates);
                                  }
                              });
    return store;
}

LocalContactDataSourceImpl::LocalContactDataSourceImpl(Deps deps)
    : m_db(std::move(deps.database)),
      m_legacy(std::make_shared<LegacyContactsStoreCleanup>(std::move(deps.legacyDatabase))),
      m_log(LoggerFactory::getLogger(QStringLiteral("LocalContactDataSource")))
{}

LocalContactDataSourceImpl::~LocalContactDataSourceImpl() = default;

QCoro::Task<void> LocalContactDataSourceImpl::dispose()
{
    m_rowChanges.cancel();
    co_return;
}

// --- Cache ---

std::optional<Contact> LocalContactDataSourceImpl::cached(const QString& id)
{
    auto found = m_cache.find(id);
    if (found == m_cache.end()) {
        return std::nullopt;
    }
    m_cacheOrder.splice(m_cacheOrder.end(), m_cacheOrder, found.value());
    return *found.value();
}

void LocalContactDataSourceImpl::fill(const QList<Contact>& contacts)
{
    for (const Contact& contact : contacts) {
        auto found = m_cache.find(contact.userId);
        if (found != m_cache.end()) {
            // A fill never replaces what is cached: only writes, prunes and clears do.
            m_cacheOrder.splice(m_cacheOrder.end(), m_cacheOrder, found.value());
        } else if (!m_guard.blocks(contact.userId)) {
            m_cacheOrder.push_back(contact);
            m_cache.insert(contact.userId, std::prev(m_cacheOrder.end()));
        }
    }
    evictOverflow();
}

void LocalContactDataSourceImpl::writeThrough(const QList<Contact>& contacts)
{
    for (const Contact& contact : contacts) {
        if (auto found = m_cache.find(contact.userId); found != m_cache.end()) {
            m_cacheOrder.erase(found.value());
            m_cache.erase(found);
        }
        m_cacheOrder.push_back(contact);
        m_cache.insert(contact.userId, std::prev(m_cacheOrder.end()));
        m_guard.markTouched(contact.userId);
    }
    evictOverflow();
}

void LocalContactDataSourceImpl::forget(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (auto found = m_cache.find(id); found != m_cache.end()) {
            m_cacheOrder.erase(found.value());
            m_cache.erase(found);
        }
        m_guard.markTouched(id);
    }
}

void LocalContactDataSourceImpl::evictOverflow()
{
    while (m_cacheOrder.size() > std::size_t(kCacheCapacity)) {
        m_cache.remove(m_cacheOrder.front().userId);
        m_cacheOrder.pop_front();
    }
}

void LocalContactDataSourceImpl::clearPeekCache()
{
    m_cache.clear();
    m_cacheOrder.clear();
}

void LocalContactDataSourceImpl::invalidateOnRowChanges(const sqlite::TableUpdates& updates)
{
    bool concerned = false;
    bool onlyInserts = true;
    bool noUpdates = true;
    for (const sqlite::TableUpdate& update : updates) {
        if (!update.isAnyTable() && update.table != contacts_db::contactsTable()) {
            continue;
        }
        concerned = true;
        onlyInserts = onlyInserts && update.kind == sqlite::UpdateKind::Insert;
        noUpdates = noUpdates && !sqlite::hasKind(update.kind, sqlite::UpdateKind::Update);
    }
    if (!concerned || onlyInserts) {
        return; // this store's own upserts, already written through
    }
    m_guard.markCleared();
    if (noUpdates) {
        runDetached(pruneDeleted(), QStringLiteral("contacts peek cache prune"));
    } else {
        clearPeekCache();
    }
}

QCoro::Task<void> LocalContactDataSourceImpl::pruneDeleted()
{
    auto self = shared_from_this();
    const QStringList ids = m_cache.keys();
    if (ids.isEmpty()) {
        co_return;
    }
    auto checking = getExistingIds(ids);
    auto existing = co_await std::move(checking);
    if (!existing) {
        m_log->w(QStringLiteral("Contacts peek cache prune failed; clearing it"),
                 {.ex = LoggedError(existing.error())});
        clearPeekCache();
        co_return;
    }
    for (const QString& id : ids) {
        if (existing->contains(id)) {
            continue;
        }
        if (auto found = m_cache.find(id); found != m_cache.end()) {
            m_cacheOrder.erase(found.value());
            m_cache.erase(found);
        }
    }
}

Result<QList<Contact>>
LocalContactDataSourceImpl::filledFrom(const sqlite::SqlResult<ContactRows>& rows)
{
    if (!rows) {
        return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QList<Contact> contacts = readableContacts(*rows, *m_log);
    fill(contacts);
    return contacts;
}

// --- Reads ---

std::optional<Contact> LocalContactDataSourceImpl::peek(const QString& id)
{
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return cached(id);
}

QCoro::Task<Result<std::optional<Contact>>> LocalContactDataSourceImpl::readById(QString id)
{
    if (id.isEmpty()) {
        co_return std::optional<Contact>();
    }
    if (auto hit = cached(id)) {
        co_return hit;
    }
    auto self = shared_from_this();
    GuardedContactRead guarded(m_guard);
    auto selecting = selectContactRows(
        m_db, Condition{.sql = QStringLiteral("user_id = ?"), .values = {SqlValue(id)}});
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    if (rows->empty()) {
        co_return std::optional<Contact>();
    }
    auto contact = ContactRowMapper::fromRow(rows->front());
    if (!contact) {
        co_return failure(contact.error());
    }
    fill({*contact});
    co_return std::optional<Contact>(std::move(*contact));
}

QCoro::Task<Result<QList<Contact>>> LocalContactDataSourceImpl::readByIds(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Contact>();
    }
    auto self = shared_from_this();
    QHash<QString, Contact> found;
    QStringList missing;
    for (const QString& id : ids) {
        if (found.contains(id)) {
            continue;
        }
        if (auto hit = cached(id)) {
            found.insert(id, std::move(*hit));
        } else if (!missing.contains(id)) {
            missing.append(id);
        }
    }
    if (!missing.isEmpty()) {
        GuardedContactRead guarded(m_guard);
        auto reading = readContactRowsByIds(m_db, missing, std::nullopt);
        auto rows = co_await std::move(reading);
        auto read = filledFrom(rows);
        if (!read) {
            co_return failure(read.error());
        }
        for (Contact& contact : *read) {
            found.insert(contact.userId, std::move(contact));
        }
    }
    QList<Contact> ordered;
    ordered.reserve(ids.size());
    for (const QString& id : ids) {
        if (auto hit = found.find(id); hit != found.end()) {
            ordered.append(hit.value());
        }
    }
    co_return ordered;
}

QCoro::Task<Result<QList<Contact>>> LocalContactDataSourceImpl::readAll()
{
    auto self = shared_from_this();
    m_log->d(QStringLiteral("PT_Reading all contacts from store"));
    auto selecting = selectContactRows(m_db, std::nullopt);
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    co_return readableContacts(*rows, *m_log);
}

QCoro::Task<Result<QList<ContactIndexInfo>>>
LocalContactDataSourceImpl::readAllIndexInfo(bool includePhoneContacts)
{
    auto selecting = m_db->select(
        includePhoneContacts
            ? QStringLiteral("SELECT user_id, last_updated_at_ms, is_phone_contact FROM contacts "
                             "ORDER BY user_id ASC")
            : QStringLiteral("SELECT user_id, last_updated_at_ms, is_phone_contact FROM contacts "
                             "WHERE is_phone_contact = 0 ORDER BY user_id ASC"));
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    QList<ContactIndexInfo> out;
    out.reserve(qsizetype(rows->size()));
    for (const sqlite::Row& row : *rows) {
        const std::optional<qint64> updated = row.value(1).toInteger();
        out.append(ContactIndexInfo{
            .userId = row.value(0).toText().value_or(QString()),
            .lastUpdatedAt =
                updated ? std::optional<DateTime>(DateTime::fromMillisecondsSinceEpoch(*updated))
                        : std::nullopt,
            .isPhoneContact = row.value(2).toInteger().value_or(0) != 0});
    }
    co_return out;
}

QCoro::Task<Result<QList<Contact>>>
LocalContactDataSourceImpl::readNotNotifiedContacts(QStringList ids)
{
    if (ids.isEmpty()) {
        co_return QList<Contact>();
    }
    auto self = shared_from_this();
    GuardedContactRead guarded(m_guard);
    auto reading =
        readContactRowsByIds(m_db, ids,
                             Condition{.sql = QStringLiteral("primary_identity_json IS NOT NULL OR "
                                                             "optional_identities_json <> '[]'"),
                                       .values = {}});
    auto rows = co_await std::move(reading);
    co_return filledFrom(rows);
}

QCoro::Task<Result<QSet<QString>>> LocalContactDataSourceImpl::getExistingIds(QStringList ids)
{
    const QStringList distinct = distinctContactIds(ids);
    if (distinct.isEmpty()) {
        co_return QSet<QString>();
    }
    std::vector<sqlite::BoundStatement> statements;
    for (qsizetype start = 0; start < distinct.size(); start += kMaxBoundValues) {
        const QStringList part = distinct.mid(start, kMaxBoundValues);
        statements.push_back(sqlite::BoundStatement{
            QStringLiteral("SELECT user_id FROM contacts WHERE user_id IN (") +
                sqlite::placeholderList(part.size()) + QStringLiteral(")"),
            std::vector<SqlValue>(part.begin(), part.end())});
    }
    auto selecting = m_db->selectBatch(std::move(statements));
    auto batches = co_await std::move(selecting);
    if (!batches) {
        co_return failure(ondrelErrorFromSqlite(batches.error()));
    }
    QSet<QString> existing;
    for (const sqlite::Rows& rows : *batches) {
        for (const sqlite::Row& row : rows) {
            existing.insert(row.value(0).toText().value_or(QString()));
        }
    }
    co_return existing;
}

QCoro::Task<Result<qint64>> LocalContactDataSourceImpl::length()
{
    auto selecting = m_db->selectOne(QStringLiteral("SELECT count(user_id) FROM contacts"));
    auto row = co_await std::move(selecting);
    if (!row) {
        co_return failure(ondrelErrorFromSqlite(row.error()));
    }
    co_return *row ? (*row)->value(0).toInteger().value_or(0) : 0;
}

QCoro::Task<Result<qint64>> LocalContactDataSourceImpl::getLocalDatabaseSize()
{
    auto selecting = selectContactRows(m_db, std::nullopt);
    auto rows = co_await std::move(selecting);
    if (!rows) {
        co_return failure(ondrelErrorFromSqlite(rows.error()));
    }
    std::vector<json::Json> records;
    records.reserve(rows->size());
    for (const ContactRow& row : *rows) {
        auto record = ContactRowMapper::toRecord(row);
        if (!record) {
            co_return failure(record.error());
        }
        records.push_back(std::move(*record));
    }
    co_return qint64(docstore::encodedRecordValuesSize(records));
}

// --- Writes ---

QCoro::Task<VoidResult> LocalContactDataSourceImpl::bulkUpsert(QList<Contact> contacts)
{
    QList<Contact> kept;
    for (Contact& contact : contacts) {
        if (!contact.userId.isEmpty() || contact.isPhoneContact) {
            kept.append(std::move(contact));
        }
    }
    if (kept.isEmpty()) {
        co_return std::nullopt;
    }
    auto writing = writeContacts(std::move(kept));
    co_return co_await std::move(writing);
}

QCoro::Task<VoidResult> LocalContactDataSourceImpl::upsert(Contact contact)
{
    return writeContacts({std::move(contact)});
}

QCoro::Task<VoidResult> LocalContactDataSourceImpl::writeContacts(QList<Contact> contacts)
{
    auto self = shared_from_this();
    ContactsWrite write;
    for (const Contact& contact : contacts) {
        ContactRow row = ContactRowMapper::toRow(contact);
        if (!write.rows.contains(row.userId)) {
            write.order.append(row.userId);
        }
        write.rows.insert(row.userId, std::move(row));
    }
    std::function<sqlite::SqlResult<QSet<QString>>(sqlite::Connection&)> body =
        [write](sqlite::Connection& connection) {
            return writeChangedContactRows(connection, write);
        };
    auto writing = m_db->transaction<QSet<QString>>(std::move(body));
    auto written = co_await std::move(writing);
    if (!written) {
        co_return ondrelErrorFromSqlite(written.error());
    }
    const qsizetype total = write.order.size();
    if (written->size() < total) {
        m_log->d(QStringLiteral("Contacts write: %1 of %2 already current")
                     .arg(total - written->size())
                     .arg(total));
    }
    QList<Contact> through;
    through.reserve(total);
    for (const QString& id : write.order) {
        if (!written->contains(id)) {
            if (auto found = m_cache.find(id); found != m_cache.end()) {
                through.append(*found.value());
                continue;
            }
        }
        auto contact = ContactRowMapper::fromRow(write.rows[id]);
        if (contact) {
            through.append(std::move(*contact));
        }
    }
    writeThrough(through);
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalContactDataSourceImpl::bulkRemove(QStringList ids)
{
    QStringList kept;
    for (const QString& id : distinctContactIds(ids)) {
        if (!id.isEmpty()) {
            kept.append(id);
        }
    }
    if (kept.isEmpty()) {
        co_return std::nullopt;
    }
    auto self = shared_from_this();
    std::function<sqlite::SqlResult<qint64>(sqlite::Connection&)> body =
        [kept](sqlite::Connection& connection) { return deleteContactRows(connection, kept); };
    auto deleting = m_db->transaction<qint64>(std::move(body));
    auto deleted = co_await std::move(deleting);
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    forget(kept);
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalContactDataSourceImpl::clear()
{
    auto self = shared_from_this();
    auto deleting =
        m_db->execute(QStringLiteral("DELETE FROM contacts"), {},
                      sqlite::writesTo(contacts_db::contactsTable(), sqlite::UpdateKind::Delete));
    auto deleted = co_await std::move(deleting);
    clearPeekCache();
    m_guard.markCleared();
    if (!deleted) {
        co_return ondrelErrorFromSqlite(deleted.error());
    }
    auto legacy = m_legacy;
    co_await legacy->run();
    co_return std::nullopt;
}

// --- Watches ---

QString LocalContactDataSourceImpl::idSetKey(const QStringList& ids)
{
    QStringList sorted = distinctContactIds(ids);
    sorted.sort();
    return sorted.join(QChar(u'\0'));
}

int LocalContactDataSourceImpl::byIdWatchCount() const
{
    return m_byIdRegistry ? m_byIdRegistry->watchedIdCount() : 0;
}

int LocalContactDataSourceImpl::byIdsWatchCount() const
{
    return m_byIdsRegistry ? m_byIdsRegistry->watchedIdCount() : 0;
}

namespace {

// The last list a row watch emitted: its rows, and the contact each row gave.
struct EmittedContactRows
{
    bool emitted = false;
    ContactRows rows;
    QHash<QString, std::pair<ContactRow, Contact>> contacts;
};

QCoro::Task<sqlite::SqlResult<QHash<QString, ContactRows>>>
loadContactIdSets(std::shared_ptr<sqlite::Database> db, QStringList keys)
{
    QHash<QString, ContactRows> out;
    QStringList all;
    QHash<QString, QStringList> idsOfKey;
    for (const QString& key : keys) {
        const QStringList ids = key.split(QChar(u'\0'));
        idsOfKey.insert(key, ids);
        all += ids;
    }
    auto reading = readContactRowsByIds(std::move(db), all, std::nullopt);
    auto rows = co_await std::move(reading);
    if (!rows) {
        co_return std::unexpected(rows.error());
    }
    QHash<QString, const ContactRow*> byId;
    for (const ContactRow& row : *rows) {
        byId.insert(row.userId, &row);
    }
    for (const QString& key : keys) {
        ContactRows& set = out[key];
        for (const QString& id : idsOfKey.value(key)) {
            if (const ContactRow* row = byId.value(id, nullptr)) {
                set.push_back(*row);
            }
        }
    }
    co_return out;
}

} // namespace

// A registry pass is a guarded read, and what it answers to a first listener goes into the cache.
template <typename Registry, typename Value>
typename Registry::Options LocalContactDataSourceImpl::passOptions()
{
    std::weak_ptr<LocalContactDataSourceImpl> weak = weak_from_this();
    return typename Registry::Options{
        .isSame = {},
        .onAnswered = [weak](const QString&,
                             const Value& value) -> std::optional<sqlite::SqliteError> {
            if (auto self = weak.lock()) {
                if constexpr (std::is_same_v<Value, Contact>) {
                    self->fill({value});
                } else {
                    self->fill(value);
                }
            }
            return std::nullopt;
        },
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
}

LocalContactDataSourceImpl::ByIdRegistry& LocalContactDataSourceImpl::byIdRegistry()
{
    if (!m_byIdRegistry) {
        m_byIdRegistry = ByIdRegistry::create(
            m_db,
            [](const sqlite::Row& raw) -> sqlite::SqlResult<Contact> {
                auto row = ContactRow::fromSqlRow(raw);
                if (!row) {
                    return std::unexpected(row.error());
                }
                auto contact = ContactRowMapper::fromRow(*row);
                if (!contact) {
                    return std::unexpected(sqlite::SqliteError::mapping(contact.error().message));
                }
                return std::move(*contact);
            },
            ByIdRegistry::RowQuery{
                .statement =
                    [](const QStringList& ids) {
                        return contactsByIdsStatements(ids, std::nullopt).front();
                    },
                .idColumn = 0},
            {contacts_db::contactsTable()}, passOptions<ByIdRegistry, Contact>());
    }
    return *m_byIdRegistry;
}

LocalContactDataSourceImpl::ByIdsRegistry& LocalContactDataSourceImpl::byIdsRegistry()
{
    if (!m_byIdsRegistry) {
        auto db = m_db;
        auto log = m_log;
        m_byIdsRegistry = ByIdsRegistry::create(
            m_db,
            [log](const ContactRows& rows) -> sqlite::SqlResult<QList<Contact>> {
                return readableContacts(rows, *log);
            },
            [db](QStringList keys) { return loadContactIdSets(db, std::move(keys)); },
            {contacts_db::contactsTable()}, passOptions<ByIdsRegistry, QList<Contact>>());
    }
    return *m_byIdsRegistry;
}

Stream<Result<std::optional<Contact>>> LocalContactDataSourceImpl::watchById(QString id)
{
    if (id.isEmpty()) {
        return justStream(Result<std::optional<Contact>>(std::nullopt));
    }
    return byIdRegistry().watch(id).map(
        [](const ByIdRegistry::Event& event) -> Result<std::optional<Contact>> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return *event;
        });
}

Stream<Result<QList<Contact>>> LocalContactDataSourceImpl::watchByIds(QStringList ids)
{
    QStringList kept;
    for (const QString& id : ids) {
        if (!id.isEmpty()) {
            kept.append(id);
        }
    }
    if (kept.isEmpty()) {
        m_log->d(QStringLiteral("PT_watchByIds called with 0 ids - returning empty stream"));
        return justStream(Result<QList<Contact>>(QList<Contact>()));
    }
    return byIdsRegistry()
        .watch(idSetKey(kept))
        .map([](const ByIdsRegistry::Event& event) -> Result<QList<Contact>> {
            if (!event) {
                return failure(ondrelErrorFromSqlite(event.error()));
            }
            return event->value_or(QList<Contact>());
        });
}

Stream<Result<QList<Contact>>>
LocalContactDataSourceImpl::watchRows(Stream<sqlite::SqlResult<ContactRows>> rows,
                                      std::function<bool(const ContactRow&)> where)
{
    auto log = m_log;
    return ondrel::detail::makeStream<Result<QList<Contact>>>(
        [rows, where,
         log](const std::shared_ptr<ondrel::detail::Sink<Result<QList<Contact>>>>& sink) {
            auto memo = std::make_shared<EmittedContactRows>();
            ondrel::detail::pipe(
                rows, sink,
                [memo, where, log](ondrel::detail::Sink<Result<QList<Contact>>>& down,
                                   const sqlite::SqlResult<ContactRows>& event) {
                    if (!event) {
                        down.deliver(failure(ondrelErrorFromSqlite(event.error())));
                        return;
                    }
                    ContactRows kept;
                    kept.reserve(event->size());
                    for (const ContactRow& row : *event) {
                        if (!where || where(row)) {
                            kept.push_back(row);
                        }
                    }
                    if (memo->emitted && memo->rows == kept) {
                        return;
                    }
                    QList<Contact> contacts;
                    contacts.reserve(qsizetype(kept.size()));
                    QHash<QString, std::pair<ContactRow, Contact>> next;
                    for (const ContactRow& row : kept) {
                        auto previous = memo->contacts.find(row.userId);
                        if (previous != memo->contacts.end() && previous->first == row) {
                            contacts.append(previous->second);
                            next.insert(row.userId, *previous);
                            continue;
                        }
                        auto contact = ContactRowMapper::fromRow(row);
                        if (!contact) {
                            log->e(QStringLiteral(
                                       "Skipping a stored contact whose row cannot be read"),
                                   {.cause = contact.error(),
                                    .context = {{QStringLiteral("id"), row.userId}}});
                            continue;
                        }
                        contacts.append(*contact);
                        next.insert(row.userId, {row, std::move(*contact)});
                    }
                    memo->emitted = true;
                    memo->rows = std::move(kept);
                    memo->contacts = std::move(next);
                    down.deliver(Result<QList<Contact>>(std::move(contacts)));
                });
        });
}

Stream<sqlite::SqlResult<ContactRows>>
LocalContactDataSourceImpl::watchRowsOf(std::optional<QStringList> ids,
                                        std::optional<Condition> condition)
{
    auto db = m_db;
    std::function<QCoro::Task<sqlite::SqlResult<ContactRows>>()> read;
    if (!ids) {
        read = [db, condition] { return selectContactRows(db, condition); };
    } else {
        // More than one slice re-reads by slices on each change; one slice is one query anyway.
        read = [db, condition, distinct = distinctContactIds(*ids)] {
            return readContactRowsByIds(db, distinct, condition);
        };
    }
    return sqlite::watchDriftTables<ContactRows>(m_db, {contacts_db::contactsTable()},
                                                 std::move(read));
}

Stream<Result<QList<Contact>>> LocalContactDataSourceImpl::watchAll(bool includePhoneContacts)
{
    m_log->d(QStringLiteral("PT_LocalContactDataSourceImpl.watchAll includePhoneContacts=%1")
                 .arg(includePhoneContacts ? QStringLiteral("true") : QStringLiteral("false")));
    std::optional<Condition> condition;
    if (!includePhoneContacts) {
        condition = Condition{.sql = QStringLiteral("is_phone_contact = 0"), .values = {}};
    }
    return watchRows(watchRowsOf(std::nullopt, condition));
}

Stream<Result<QList<Contact>>> LocalContactDataSourceImpl::watchAllPhoneContacts()
{
    return watchRows(watchRowsOf(
        std::nullopt, Condition{.sql = QStringLiteral("is_phone_contact = 1"), .values = {}}));
}

// --- Search ---

LocalContactDataSourceImpl::Condition
LocalContactDataSourceImpl::searchPrefilter(const QString& term)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QStringList pieces;
    for (const QString& piece :
         SearchRegex::foldAccents(term).split(whiteSpace, Qt::SkipEmptyParts)) {
        if (!pieces.contains(piece)) {
            pieces.append(piece);
        }
    }
    Condition condition;
    QStringList parts;
    for (QString piece : pieces) {
        piece.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        parts.append(QStringLiteral("search_text LIKE ? ESCAPE '\\'"));
        condition.values.emplace_back(QLatin1Char('%') + piece + QLatin1Char('%'));
    }
    condition.sql = parts.isEmpty() ? QStringLiteral("0") : parts.join(QStringLiteral(" OR "));
    return condition;
}

std::function<bool(const ContactRow&)>
LocalContactDataSourceImpl::searchMatcher(const QString& term)
{
    const QRegularExpression word = SearchRegex::searchMultiWordKeyRegExp(term);
    if (term.contains(QLatin1Char(' '))) {
        const QRegularExpression phrase = SearchRegex::searchFullNameRegExp(term);
        return [phrase](const ContactRow& row) {
            const QString first = row.firstName.trimmed();
            const QString last = row.lastName.trimmed();
            const QString forward = (first + QLatin1Char(' ') + last).trimmed().toLower();
            const QString backward = (last + QLatin1Char(' ') + first).trimmed().toLower();
            return phrase.match(forward).hasMatch() || phrase.match(backward).hasMatch();
        };
    }
    return [word](const ContactRow& row) {
        if (word.match(row.firstName).hasMatch() || word.match(row.lastName).hasMatch()) {
            return true;
        }
        bool found = false;
        // An identity list that cannot be read matches nothing.
        (void)ContactRowMapper::identityRecords(row, [&](const json::Json& identity) {
            if (identity.is_object()) {
                const auto type = identity.find("type");
                const auto value = identity.find("value");
                if (type != identity.end() && value != identity.end() && type->is_string() &&
                    type->get<std::string>() == "email" && value->is_string()) {
                    found = word.match(json::toQString(*value).toLower()).hasMatch();
                }
            }
            return !found;
        });
        return found;
    };
}

std::optional<LocalContactDataSourceImpl::SearchPlan>
LocalContactDataSourceImpl::searchPlan(const SearchFilter& filter)
{
    if (!filter.searchTerm || filter.searchTerm->isEmpty()) {
        return SearchPlan{.ids = filter.contactsIds(),
                          .matcher = [](const ContactRow&) { return true; },
                          .prefilter = std::nullopt};
    }
    const QString term = filter.searchTerm->trimmed();
    if (term.isEmpty()) {
        return std::nullopt;
    }
    return SearchPlan{.ids = filter.contacts.isEmpty()
                                 ? std::nullopt
                                 : std::optional<QStringList>(filter.contactsIds()),
                      .matcher = searchMatcher(term),
                      .prefilter = searchPrefilter(term)};
}

QCoro::Task<Result<QList<Contact>>> LocalContactDataSourceImpl::searchContacts(SearchFilter filter)
{
    const std::optional<SearchPlan> plan = searchPlan(filter);
    if (!plan) {
        co_return QList<Contact>();
    }
    auto self = shared_from_this();
    GuardedContactRead guarded(m_guard);
    sqlite::SqlResult<ContactRows> rows;
    if (plan->ids) {
        auto reading = readContactRowsByIds(m_db, *plan->ids, plan->prefilter);
        rows = co_await std::move(reading);
    } else {
        auto reading = selectContactRows(m_db, plan->prefilter);
        rows = co_await std::move(reading);
    }
    if (rows) {
        ContactRows matching;
        for (ContactRow& row : *rows) {
            if (plan->matcher(row)) {
                matching.push_back(std::move(row));
            }
        }
        *rows = std::move(matching);
    }
    co_return filledFrom(rows);
}

Stream<Result<QList<Contact>>> LocalContactDataSourceImpl::watchSearchContacts(SearchFilter filter)
{
    std::optional<SearchPlan> plan = searchPlan(filter);
    if (!plan) {
        return justStream(Result<QList<Contact>>(QList<Contact>()));
    }
    return watchRows(watchRowsOf(plan->ids, plan->prefilter), plan->matcher);
}

} // namespace ondrel
