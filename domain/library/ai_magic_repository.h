#pragma once

#include "domain/core/call_context.h"
#include "domain/core/result.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// What the sync and the dispatcher need of the AI repository.
class AiMagicRepository
{
public:
    virtual ~AiMagicRepository() = default;

    // All AI prompts into the local store; a call while one runs answers success at once.
    virtual QCoro::Task<VoidResult> refreshAllAiPrompts(CallContext context) = 0;
    // The catch-up of the user's stored AI responses (not a prime sync).
    virtual QCoro::Task<VoidResult> refreshUserResponses(CallContext context) = 0;
};

} // namespace ondrel
