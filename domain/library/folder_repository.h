#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The folder repository.
class FolderRepository
{
public:
    virtual ~FolderRepository() = default;

    // The root folders and voice memos into the local stores.
    virtual QCoro::Task<VoidResult> fetchRootFiles(CallContext context) = 0;
};

} // namespace ondrel
