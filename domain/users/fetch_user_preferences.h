#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The use case as the dispatcher calls it.
class FetchUserPreferences
{
public:
    virtual ~FetchUserPreferences() = default;

    // Fetches the user's preferences into the preference store, then posts the preferences-fetched
    // event.
    virtual QCoro::Task<VoidResult> call(CallContext context) = 0;
};

} // namespace ondrel
