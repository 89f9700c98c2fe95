#pragma once

#include "data/core/request_time_info.h"
#include "domain/core/result.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// One link of the chain that keeps the sync positions: each link stores the positions it owns and
// hands the rest to the next.
class LocalRequestTimeInfoDataSource
{
public:
    virtual ~LocalRequestTimeInfoDataSource() = default;

    // The position stored for (id, type), or none.
    virtual QCoro::Task<Result<std::optional<RequestTimeInfo>>> read(QString id,
                                                                     RequestTimeInfoType type) = 0;
    virtual QCoro::Task<Result<QList<RequestTimeInfo>>> readAll() = 0;
    // Stores the position, replacing the one of the same id and type (absent fields clear).
    virtual QCoro::Task<VoidResult> upsert(RequestTimeInfo info) = 0;
    virtual QCoro::Task<VoidResult> clear() = 0;
};

} // namespace ondrel
