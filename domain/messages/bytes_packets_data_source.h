#pragma once

#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The recorded audio of file takes, one blob per pending message. `clear` (the sign-out walk and
// the storage screen) deletes every take.
class BytesPacketsDataSource : public OndrelRepository
{
public:
    virtual QCoro::Task<Result<bool>> hasBytes(QString messageId) = 0;
    virtual QCoro::Task<VoidResult> remove(QString messageId) = 0;
    // The bytes of every stored take.
    virtual QCoro::Task<Result<qint64>> getSize() = 0;
};

} // namespace ondrel
