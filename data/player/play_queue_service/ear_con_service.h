#pragma once

#include <qcoro/qcorotask.h>

namespace ondrel {

// The interface sounds queues and the recorder play, as their users take them (null: they stay
// silent); EarConServiceImpl in app/core/application plays them.
// Each play of a queue's sound completes when the sound has played; the recorder's two sounds
// complete once started, and `stop` once the sound is stopped. None of them fails.
class EarConService
{
public:
    virtual ~EarConService() = default;

    virtual QCoro::Task<void> playMessageTransition1() = 0;
    virtual QCoro::Task<void> playDiscussionStart1() = 0;
    virtual QCoro::Task<void> playDiscussionEnd() = 0;
    virtual QCoro::Task<void> playMessageSent() = 0;
    virtual QCoro::Task<void> playRecordingPause() = 0;
    virtual QCoro::Task<void> stop() = 0;
};

} // namespace ondrel
