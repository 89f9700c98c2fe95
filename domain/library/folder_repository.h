#pragma once

#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The call's context belongs to the HTTP stack above this layer; only implementations and
// callers need its definition.
struct CallContext;

// The folder repository.
class FolderRepository
{
public:
    virtual ~FolderRepository() = default;

    // The root folders and voice memos into the local stores.
    virtual QCoro::Task<VoidResult> fetchRootFiles(CallContext context) = 0;
};

} // namespace ondrel
