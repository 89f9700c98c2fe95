#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Receives every failure that escapes a detached coroutine: `what` names the work, `error` is the
// exception. Called on the thread the coroutine ran on.
using DetachedFailureHandler = std::function<void(const QString& what, std::exception_ptr error)>;

// Installs the one process-wide handler and returns the previous one. An empty handler restores the
// default, which logs a warning. A handler that throws is logged and otherwise ignored.
DetachedFailureHandler setDetachedFailureHandler(DetachedFailureHandler handler);

// Passes a failure to the installed handler; for callers that catch on their own behalf.
void reportDetachedFailure(const QString& what, std::exception_ptr error) noexcept;

// Lets `task` run to its end with nobody awaiting it. An exception escaping it goes to the failure
// handler with `what`, instead of vanishing with the coroutine or ending the process.
void runDetached(QCoro::Task<void> task, QString what);

namespace detail {
template <typename T> QCoro::Task<void> discardResult(QCoro::Task<T> task)
{
    co_await task;
}
} // namespace detail

// As above; the task's value is dropped.
template <typename T> void runDetached(QCoro::Task<T> task, QString what)
{
    runDetached(detail::discardResult<T>(std::move(task)), std::move(what));
}

} // namespace ondrel
