#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// What the start-up priming needs of the contact repository.
class ContactRepository
{
public:
    virtual ~ContactRepository() = default;

    // The incremental contacts sync, or a full one when `isPrimeSync`.
    virtual QCoro::Task<VoidResult> refreshContacts(bool isPrimeSync, CallContext context) = 0;
    // Forgets the contacts, their sync cursor and the online states.
    virtual QCoro::Task<void> clear() = 0;
};

} // namespace ondrel
