#pragma once

#include "platform/async/detached.h"
#include "platform/async/stream.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace task_stream_detail {

template <class T>
QCoro::Task<void> deliverTo(QCoro::Task<T> task, std::shared_ptr<BehaviorSubject<T>> subject)
{
    T value = co_await std::move(task);
    subject->add(std::move(value));
    subject->close();
}

} // namespace task_stream_detail

// The one value `task` answers, then the end; a listener that comes later still gets the value.
// The task runs at once, whether or not anybody listens.
template <class T> Stream<T> streamOfTask(QCoro::Task<T> task, QString what)
{
    auto subject = std::make_shared<BehaviorSubject<T>>();
    Stream<T> stream = subject->stream();
    runDetached(task_stream_detail::deliverTo(std::move(task), std::move(subject)),
                std::move(what));
    return stream;
}

} // namespace ondrel
