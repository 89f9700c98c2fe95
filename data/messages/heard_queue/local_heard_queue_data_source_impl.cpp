#include "data/messages/heard_queue/local_heard_queue_data_source_impl.h"

#include "data/preferences/store_failure.h"
#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {

LocalHeardQueueDataSourceImpl::LocalHeardQueueDataSourceImpl(docstore::DocumentDatabase database,
                                                             std::shared_ptr<OndrelLogger> logger)
    : m_database(std::move(database)),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("LocalHeardQueueDataSourceImpl")))
{}

QCoro::Task<VoidResult> LocalHeardQueueDataSourceImpl::upsert(MessageHeardQueueItem item)
{
    const QString key = item.id;
    if (docstore::StoreStatus failed = co_await m_database.put(tableName(), key, item.toJson())) {
        co_return toOndrelError(*failed);
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QList<MessageHeardQueueItem>>> LocalHeardQueueDataSourceImpl::readAll()
{
    auto records = co_await m_database.getAll(tableName());
    if (!records) {
        co_return failure(toOndrelError(records.error()));
    }
    QList<MessageHeardQueueItem> items;
    for (const docstore::Record& record : *records) {
        Result<MessageHeardQueueItem> item = MessageHeardQueueItem::fromJson(record.json());
        if (!item) {
            m_logger->w(QStringLiteral("[HeardQueue] Skipping an unreadable stored position ") +
                            record.key,
                        {.ex = item.error()});
            continue;
        }
        items.append(std::move(*item));
    }
    co_return items;
}

QCoro::Task<VoidResult> LocalHeardQueueDataSourceImpl::remove(QString id)
{
    auto removed = co_await m_database.remove(tableName(), std::move(id));
    if (!removed) {
        co_return toOndrelError(removed.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<int>> LocalHeardQueueDataSourceImpl::clear()
{
    auto cleared = co_await m_database.clear(tableName());
    if (!cleared) {
        co_return failure(toOndrelError(cleared.error()));
    }
    co_return *cleared;
}

QCoro::Task<Result<qint64>> LocalHeardQueueDataSourceImpl::getSize()
{
    auto records = co_await m_database.getAll(tableName());
    if (!records) {
        co_return failure(toOndrelError(records.error()));
    }
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const docstore::Record& record : *records) {
        all.push_back(record.json());
    }
    co_return qint64(all.dump().size());
}

} // namespace ondrel
