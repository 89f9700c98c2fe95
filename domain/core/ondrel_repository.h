#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// A repository that holds user data. The preferences store keeps the registered repositories and
// calls `clear` on each at logout, so the next account sees nothing of the previous one.
class OndrelRepository
{
public:
    virtual ~OndrelRepository() = default;

    // Drops everything held for the signed-in user, in memory and on disk.
    virtual QCoro::Task<void> clear() = 0;
};

} // namespace ondrel
