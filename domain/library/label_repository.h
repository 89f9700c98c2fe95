#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The label repository.
class LabelRepository
{
public:
    virtual ~LabelRepository() = default;

    // Fetches all labels and replaces the stored ones; a call while one runs answers success at
    // once.
    virtual QCoro::Task<VoidResult> refreshAllLabels(CallContext context) = 0;
};

} // namespace ondrel
