#pragma once

#include "data/preferences/document_store/base_data_source_mixin.h"
#include "data/sync/offline/local_api_request_queue_data_source.h"

#include <memory>

namespace ondrel {

class OndrelLogger;

// The queued requests in the document store "api_request_queue" (its own split file
// "ondrel_api_request_queue.db" when that is open).
class SembastLocalApiRequestQueueDataSource final : public LocalApiRequestQueueDataSource,
                                                    public BaseDataSourceMixin
{
public:
    static constexpr const char* kTableName = "api_request_queue";

    // `database` is the one the document store answers for "api_request_queue".
    explicit SembastLocalApiRequestQueueDataSource(docstore::DocumentDatabase database);

    QString tableName() const override { return QString::fromLatin1(kTableName); }
    docstore::DocumentDatabase sembastDb() const override { return m_database; }

    QCoro::Task<VoidResult> insert(OndrelApiRequest request) override;
    // A record that cannot be read back is skipped with a warning.
    QCoro::Task<Result<QList<OndrelApiRequest>>> getAll() override;
    QCoro::Task<VoidResult> remove(QString id) override;
    QCoro::Task<VoidResult> clear() override;

private:
    docstore::DocumentDatabase m_database;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
