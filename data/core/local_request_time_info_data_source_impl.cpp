#include "data/core/local_request_time_info_data_source_impl.h"

#include "data/core/drift_sync_cursor_data_source.h"
#include "domain/core/logger_factory.h"

#include <QHash>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

OndrelError storeFailure(const docstore::StoreError& error)
{
    return OndrelError{.message = error.toString()};
}

QString splitFileName(LocalRequestTimeInfoDataSourceImpl::SplitFile file)
{
    using SplitFile = LocalRequestTimeInfoDataSourceImpl::SplitFile;
    switch (file) {
    case SplitFile::messages:
        return QStringLiteral("messages");
    case SplitFile::conversations:
        return QStringLiteral("conversations");
    case SplitFile::workspace:
        return QStringLiteral("workspace");
    case SplitFile::contacts:
        return QStringLiteral("contacts");
    }
    return {};
}

constexpr LocalRequestTimeInfoDataSourceImpl::SplitFile kSplitOrder[] = {
    LocalRequestTimeInfoDataSourceImpl::SplitFile::messages,
    LocalRequestTimeInfoDataSourceImpl::SplitFile::conversations,
    LocalRequestTimeInfoDataSourceImpl::SplitFile::workspace,
    LocalRequestTimeInfoDataSourceImpl::SplitFile::contacts,
};

} // namespace

LocalRequestTimeInfoDataSourceImpl::LocalRequestTimeInfoDataSourceImpl(
    docstore::DocumentDatabase main, SplitLookup splits)
    : m_main(std::move(main)), m_splits(std::move(splits)),
      m_logger(LoggerFactory::getLogger(QStringLiteral("LocalRequestTimeInfoDataSource")))
{}

std::optional<docstore::DocumentDatabase>
LocalRequestTimeInfoDataSourceImpl::split(SplitFile file) const
{
    if (!m_splits) {
        return std::nullopt;
    }
    auto db = m_splits(file);
    return db && db->isOpen() ? db : std::nullopt;
}

docstore::DocumentDatabase
LocalRequestTimeInfoDataSourceImpl::fileOf(RequestTimeInfoType type) const
{
    std::optional<docstore::DocumentDatabase> db;
    switch (type) {
    case RequestTimeInfoType::workspacesUpdates:
    case RequestTimeInfoType::workspaceMembershipBackfill:
        db = split(SplitFile::workspace);
        break;
    case RequestTimeInfoType::channelMembershipBackfill:
        db = split(SplitFile::conversations);
        break;
    default:
        break;
    }
    return db.value_or(m_main);
}

QCoro::Task<Result<std::optional<RequestTimeInfo>>>
LocalRequestTimeInfoDataSourceImpl::read(QString id, RequestTimeInfoType type)
{
    const QString key =
        RequestTimeInfo{.id = id, .type = type, .lastRequestTime = {}, .cursor = {}}.dbId();
    auto record = co_await fileOf(type).get(storeName(), key);
    if (!record) {
        co_return failure(storeFailure(record.error()));
    }
    if (!*record) {
        co_return std::optional<RequestTimeInfo>();
    }
    Result<RequestTimeInfo> info = RequestTimeInfo::fromJson((*record)->json());
    if (!info) {
        co_return failure(info.error());
    }
    co_return std::optional<RequestTimeInfo>(std::move(*info));
}

QCoro::Task<Result<QList<RequestTimeInfo>>> LocalRequestTimeInfoDataSourceImpl::readAll()
{
    std::vector<docstore::DocumentDatabase> files{m_main};
    for (SplitFile file : kSplitOrder) {
        if (auto db = split(file)) {
            files.push_back(*db);
        }
    }
    QStringList order;
    QHash<QString, RequestTimeInfo> byKey;
    for (const docstore::DocumentDatabase& file : files) {
        auto records = co_await file.getAll(storeName());
        if (!records) {
            co_return failure(storeFailure(records.error()));
        }
        for (const docstore::Record& record : *records) {
            Result<RequestTimeInfo> info = RequestTimeInfo::fromJson(record.json());
            if (!info) {
                co_return failure(info.error()); // a record that does not decode fails the list
            }
            if (!byKey.contains(record.key)) {
                order.append(record.key);
            }
            byKey.insert(record.key, std::move(*info)); // a later file's copy wins
        }
    }
    QList<RequestTimeInfo> all;
    all.reserve(order.size());
    for (const QString& key : order) {
        all.append(byKey.value(key));
    }
    co_return all;
}

QCoro::Task<VoidResult> LocalRequestTimeInfoDataSourceImpl::upsert(RequestTimeInfo info)
{
    const QString key = info.dbId();
    if (auto failed = co_await fileOf(info.type).put(storeName(), key, info.toJson())) {
        co_return storeFailure(*failed);
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> LocalRequestTimeInfoDataSourceImpl::clear()
{
    QStringList closed;
    std::vector<docstore::DocumentDatabase> files{m_main};
    for (SplitFile file : kSplitOrder) {
        if (auto db = split(file)) {
            files.push_back(*db);
        } else {
            closed.append(splitFileName(file));
        }
    }
    if (m_splits && !closed.isEmpty()) {
        m_logger->e(
            QStringLiteral("Cursor databases not open; their cursors will not be cleared: ") +
            closed.join(QStringLiteral(", ")));
    }
    VoidResult first;
    for (const docstore::DocumentDatabase& file : files) {
        auto dropped =
            co_await file.transaction([](docstore::Transaction& t) -> docstore::StoreStatus {
                for (const QString& key : t.keys(storeName())) {
                    t.remove(storeName(), key);
                }
                return std::nullopt;
            });
        if (dropped && !first) {
            first = storeFailure(*dropped);
        }
    }
    co_return first;
}

QCoro::Task<Result<int>>
LocalRequestTimeInfoDataSourceImpl::removeWithKeyPrefixes(QStringList prefixes)
{
    auto keys = co_await m_main.keys(storeName());
    if (!keys) {
        co_return failure(storeFailure(keys.error()));
    }
    QStringList matching;
    for (const QString& key : *keys) {
        for (const QString& prefix : prefixes) {
            if (key.startsWith(prefix)) {
                matching.append(key);
                break;
            }
        }
    }
    if (matching.isEmpty()) {
        co_return 0;
    }
    auto removed = co_await m_main.removeWhere(storeName(), docstore::Finder::keysIn(matching));
    if (!removed) {
        co_return failure(storeFailure(removed.error()));
    }
    co_return *removed;
}

std::shared_ptr<LocalRequestTimeInfoDataSource>
buildRequestTimeInfoChain(RequestTimeInfoChainStores stores)
{
    std::shared_ptr<LocalRequestTimeInfoDataSource> head = std::move(stores.documentStore);
    if (stores.contacts) {
        head = DriftSyncCursorDataSource::forContacts(std::move(stores.contacts), head);
    }
    if (stores.conversations) {
        head = DriftSyncCursorDataSource::forConversations(std::move(stores.conversations), head);
    }
    if (stores.messages) {
        head = DriftSyncCursorDataSource::forMessages(std::move(stores.messages), head);
    }
    return head;
}

} // namespace ondrel
