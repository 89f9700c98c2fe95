#include "data/sync/offline/sembast_local_api_request_queue_data_source.h"

#include "data/preferences/store_failure.h"
#include "data/sync/offline/ondrel_api_request_mapper.h"
#include "domain/core/logger_factory.h"

#include <nlohmann/json.hpp>

namespace ondrel {

SembastLocalApiRequestQueueDataSource::SembastLocalApiRequestQueueDataSource(
    docstore::DocumentDatabase database)
    : m_database(std::move(database)),
      m_log(LoggerFactory::getLogger(QStringLiteral("SembastLocalApiRequestQueueDataSource")))
{}

QCoro::Task<VoidResult> SembastLocalApiRequestQueueDataSource::insert(OndrelApiRequest request)
{
    if (request.id.isEmpty()) {
        co_return std::nullopt;
    }
    const docstore::StoreResult<bool> added = co_await m_database.add(
        tableName(), request.id, OndrelApiRequestMapper::toSembast(request));
    if (!added) {
        co_return toOndrelError(added.error());
    }
    co_return std::nullopt;
}

QCoro::Task<Result<QList<OndrelApiRequest>>> SembastLocalApiRequestQueueDataSource::getAll()
{
    const docstore::StoreResult<std::vector<docstore::Record>> records =
        co_await m_database.getAll(tableName());
    if (!records) {
        co_return failure(toOndrelError(records.error()));
    }
    QList<OndrelApiRequest> requests;
    for (const docstore::Record& record : *records) {
        Result<OndrelApiRequest> request = OndrelApiRequestMapper::fromSembast(record.json());
        if (!request) {
            m_log->w(
                QStringLiteral("Skipping a queued request that cannot be read: %1").arg(record.key),
                {.ex = request.error(), .stackTrace = {}});
            continue;
        }
        requests.append(std::move(*request));
    }
    m_log->d(QStringLiteral("Loaded %1 queued requests").arg(requests.size()));
    co_return requests;
}

QCoro::Task<VoidResult> SembastLocalApiRequestQueueDataSource::remove(QString id)
{
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    const docstore::StoreResult<bool> removed = co_await m_database.remove(tableName(), id);
    if (!removed) {
        co_return toOndrelError(removed.error());
    }
    m_log->d(QStringLiteral("Removed queued request %1 (existed: %2)")
                 .arg(id, *removed ? QStringLiteral("true") : QStringLiteral("false")));
    co_return std::nullopt;
}

QCoro::Task<VoidResult> SembastLocalApiRequestQueueDataSource::clear()
{
    const docstore::StoreResult<int> cleared = co_await m_database.clear(tableName());
    if (!cleared) {
        co_return toOndrelError(cleared.error());
    }
    co_return std::nullopt;
}

} // namespace ondrel
