#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// The interface sounds a queue plays when it moves. The service itself belongs to the real-time
// layer and is not built yet; until it is, queues take this port (null: moves are silent). Each
// play completes when its sound has played.
class EarConService
{
public:
    virtual ~EarConService() = default;

    virtual QCoro::Task<void> playMessageTransition1() = 0;
    virtual QCoro::Task<void> playDiscussionStart1() = 0;
    virtual QCoro::Task<void> playDiscussionEnd() = 0;
};

} // namespace ondrel
