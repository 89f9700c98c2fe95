#pragma once

#include "platform/async/completer.h"

#include <QThreadPool>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <variant>

namespace ondrel {

namespace detail {

template <typename R> struct BlockingCall
{
    std::optional<std::conditional_t<std::is_void_v<R>, std::monostate, R>> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    std::optional<LoopPoster> loop;
};

template <typename R, typename F> class BlockingAwaiter
{
public:
    explicit BlockingAwaiter(F function) : m_function(std::move(function)) {}

    bool await_ready() const noexcept { return false; }

    // The job starts only once the waiter is recorded, so the worker always has someone to wake.
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_call->waiter = handle;
        m_call->loop = LoopPoster::current();
        // QThreadPool wants a copyable job; the function itself may be move-only.
        auto function = std::make_shared<F>(std::move(m_function));
        QThreadPool::globalInstance()->start([call = m_call, function] {
            try {
                if constexpr (std::is_void_v<R>) {
                    (*function)();
                    call->value.emplace();
                } else {
                    call->value.emplace((*function)());
                }
            } catch (...) {
                call->error = std::current_exception();
            }
            // Posting goes through the loop's locked event queue, which also publishes the result
            // written above to the loop thread.
            call->loop->resume(call->waiter);
        });
    }

    R await_resume()
    {
        if (m_call->error) {
            std::rethrow_exception(m_call->error);
        }
        if constexpr (!std::is_void_v<R>) {
            return std::move(*m_call->value);
        }
    }

private:
    F m_function;
    std::shared_ptr<BlockingCall<R>> m_call = std::make_shared<BlockingCall<R>>();
};

} // namespace detail

// Runs the blocking `function` on a worker of the global thread pool and resumes the awaiting
// coroutine on its own event loop with the result; the loop keeps running meanwhile. An exception
// thrown by `function` is rethrown in the coroutine. `function` must not touch objects of the loop
// thread; pass it copies. The result may be move-only.
//
// g++ 12.2 destroys twice a temporary lambda with non-trivially destructible captures (or any
// temporary aggregate with such members) written inside a co_await expression. Bind the task
// first when the lambda captures such values:
//     auto job = runBlocking([path] { return readFile(path); });
//     QByteArray bytes = co_await job;
template <typename F, typename R = std::decay_t<std::invoke_result_t<F&>>>
QCoro::Task<R> runBlocking(F function)
{
    if constexpr (std::is_void_v<R>) {
        co_await detail::BlockingAwaiter<R, F>(std::move(function));
    } else {
        co_return co_await detail::BlockingAwaiter<R, F>(std::move(function));
    }
}

} // namespace ondrel
