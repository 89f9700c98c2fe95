#pragma once

// Operator definitions of Stream<T>; included by stream.h, not on its own.
//
// Each operator is a source that, per listener, listens upstream on that listener's behalf
// (`detail::pipe`) and keeps the upstream subscription and any state in the listener's sink, so
// cancelling the listener releases all of it. Callbacks reach the sink through weak pointers:
// once the listener is gone, nothing upstream can call into it.

#include "platform/async/stream.h"

namespace ondrel {

template <typename T>
template <typename F>
auto Stream<T>::map(F convert) const -> Stream<std::decay_t<std::invoke_result_t<F&, const T&>>>
{
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return detail::makeStream<U>([upstream = *this, convert = std::move(convert)](
                                     const std::shared_ptr<detail::Sink<U>>& down) {
        detail::pipe(upstream, down, [convert](detail::Sink<U>& sink, const T& value) mutable {
            sink.deliver(convert(value));
        });
    });
}

template <typename T> template <typename P> Stream<T> Stream<T>::where(P predicate) const
{
    return detail::makeStream<T>([upstream = *this, predicate = std::move(predicate)](
                                     const std::shared_ptr<detail::Sink<T>>& down) {
        detail::pipe(upstream, down, [predicate](detail::Sink<T>& sink, const T& value) mutable {
            if (predicate(value)) {
                sink.deliver(value);
            }
        });
    });
}

template <typename T> Stream<T> Stream<T>::distinct() const
{
    return detail::makeStream<T>([upstream = *this](const std::shared_ptr<detail::Sink<T>>& down) {
        // The last value lives in this listener's own callback: each listener compares against
        // what it was last given.
        detail::pipe(upstream, down,
                     [last = std::optional<T>()](detail::Sink<T>& sink, const T& value) mutable {
                         if (last && *last == value) {
                             return;
                         }
                         last = value;
                         sink.deliver(value);
                     });
    });
}

template <typename T> Stream<T> Stream<T>::take(std::size_t count) const
{
    return detail::makeStream<T>(
        [upstream = *this, count](const std::shared_ptr<detail::Sink<T>>& down) {
            if (count == 0) {
                detail::completeLater(down);
                return;
            }
            detail::pipe(
                upstream, down,
                [count, taken = std::size_t(0)](detail::Sink<T>& sink, const T& value) mutable {
                    if (taken == count) {
                        return;
                    }
                    ++taken;
                    sink.deliver(value);
                    if (taken == count) {
                        sink.complete(); // releases the upstream subscription
                    }
                });
        });
}

template <typename T>
Stream<T> Stream<T>::debounce(Clock& clock, std::chrono::milliseconds delay) const
{
    return detail::makeStream<T>([upstream = *this, &clock,
                                  delay](const std::shared_ptr<detail::Sink<T>>& down) {
        struct State
        {
            State(Clock& clock, std::chrono::milliseconds delay) : timer(clock, delay) {}
            detail::DebounceTimer timer;
            std::optional<T> pending;
        };
        auto state = std::make_shared<State>(clock, delay);
        down->hold(state); // the timer dies with the listener, so it never fires into a dead one
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<detail::Sink<T>> weakDown = down;
        detail::pipe(
            upstream, down,
            [weakState, weakDown](detail::Sink<T>&, const T& value) {
                auto state = weakState.lock();
                if (!state) {
                    return;
                }
                state->pending = value;
                state->timer.arm([weakState, weakDown] {
                    auto state = weakState.lock();
                    auto sink = weakDown.lock();
                    if (!state || !sink || !state->pending) {
                        return;
                    }
                    T ready = std::move(*state->pending);
                    state->pending.reset();
                    state.reset();
                    sink->deliver(ready);
                });
            },
            [weakState](detail::Sink<T>& sink) {
                if (auto state = weakState.lock(); state && state->pending) {
                    state->timer.disarm();
                    T ready = std::move(*state->pending);
                    state->pending.reset();
                    state.reset();
                    sink.deliver(ready);
                }
                sink.complete();
            });
    });
}

template <typename T> template <typename F> auto Stream<T>::switchMap(F toStream) const
{
    return switchLatest(map(std::move(toStream)));
}

template <typename T> Stream<T> merge(std::vector<Stream<T>> streams)
{
    return detail::makeStream<T>([streams = std::move(streams)](
                                     const std::shared_ptr<detail::Sink<T>>& down) {
        if (streams.empty()) {
            detail::completeLater(down);
            return;
        }
        auto remaining = std::make_shared<std::size_t>(streams.size());
        for (const auto& stream : streams) {
            detail::pipe(
                stream, down, [](detail::Sink<T>& sink, const T& value) { sink.deliver(value); },
                [remaining](detail::Sink<T>& sink) {
                    if (--*remaining == 0) {
                        sink.complete();
                    }
                });
        }
    });
}

template <typename T> Stream<T> switchLatest(Stream<Stream<T>> streams)
{
    return detail::makeStream<T>([streams](const std::shared_ptr<detail::Sink<T>>& down) {
        struct State
        {
            Subscription inner;
            bool innerRunning = false;
            bool outerDone = false;
        };
        auto state = std::make_shared<State>();
        down->hold(state);
        std::weak_ptr<State> weakState = state;
        std::weak_ptr<detail::Sink<T>> weakDown = down;
        detail::pipe(
            streams, down,
            [weakState, weakDown](detail::Sink<T>&, const Stream<T>& inner) {
                auto state = weakState.lock();
                if (!state) {
                    return;
                }
                state->innerRunning = true;
                // Assigning cancels the previous inner stream: its queued values never arrive.
                state->inner = inner.listen(
                    [weakDown](const T& value) {
                        if (auto sink = weakDown.lock()) {
                            sink->deliver(value);
                        }
                    },
                    [weakState, weakDown] {
                        auto state = weakState.lock();
                        auto sink = weakDown.lock();
                        if (!state || !sink) {
                            return;
                        }
                        state->innerRunning = false;
                        if (state->outerDone) {
                            sink->complete();
                        }
                    });
            },
            [weakState](detail::Sink<T>& sink) {
                auto state = weakState.lock();
                if (!state) {
                    return;
                }
                state->outerDone = true;
                if (!state->innerRunning) {
                    sink.complete();
                }
            });
    });
}

namespace detail {

template <typename T> struct FirstAwaiter
{
    struct State
    {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

    explicit FirstAwaiter(Stream<T> source) : stream(std::move(source)) {}

    Stream<T> stream;
    std::shared_ptr<State> state = std::make_shared<State>();
    Subscription subscription;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        state->waiter = waiter;
        // Nothing is delivered inside `listen`, so the waiter is resumed later, from the loop.
        subscription = stream.listen(
            [state = state](const T& value) {
                if (auto waiter = std::exchange(state->waiter, {})) {
                    state->value = value;
                    waiter.resume();
                }
            },
            [state = state] {
                if (auto waiter = std::exchange(state->waiter, {})) {
                    waiter.resume();
                }
            });
    }
    std::optional<T> await_resume()
    {
        subscription.cancel();
        return std::move(state->value);
    }
};

template <typename T> QCoro::Task<std::optional<T>> firstOf(Stream<T> stream)
{
    co_return co_await FirstAwaiter<T>(std::move(stream));
}

} // namespace detail

} // namespace ondrel
