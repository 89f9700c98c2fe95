#pragma once

#include "data/sync/offline/ondrel_api_request.h"
#include "domain/core/result.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Where the queued requests are kept across restarts.
class LocalApiRequestQueueDataSource
{
public:
    virtual ~LocalApiRequestQueueDataSource() = default;

    // Adds the request under its id unless a record with that id exists; nothing for an empty id.
    virtual QCoro::Task<VoidResult> insert(OndrelApiRequest request) = 0;
    // Every stored request that can be read.
    virtual QCoro::Task<Result<QList<OndrelApiRequest>>> getAll() = 0;
    // Nothing for an empty id.
    virtual QCoro::Task<VoidResult> remove(QString id) = 0;
    virtual QCoro::Task<VoidResult> clear() = 0;
};

} // namespace ondrel
