#pragma once

// Streams of values delivered on the Qt event loop.
//
// Sources: `Subject<T>` (broadcast), `BehaviorSubject<T>` (broadcast that keeps and replays its
// latest value) and `StreamController<T>` (one listener, buffers until it arrives). A source hands
// out `Stream<T>` handles; `listen` on a handle returns a `Subscription`.
//
// Delivery rules:
// - Values reach listeners through events posted to the loop of the thread that made the source,
//   never inside `add()`, in the order they were added. A value goes to the listeners present
//   when it was added.
// - A cancelled subscription gets nothing more, even if the value was already queued for it or
//   the cancel happens inside another listener's callback of the same round.
// - `close()` (or destroying the source) completes each listener exactly once, after the values
//   added before it; later adds are ignored. Queued values still arrive after the source is gone.
// - `add()` and `close()` may be called from any thread (they are handed to the owning loop);
//   everything else belongs to the owning thread.
//
// Operators (`map`, `where`, `distinct`, `take`, `debounce`, `switchMap`, `merge`, `switchLatest`)
// subscribe upstream only when listened to and cancel upstream when their listener cancels. They
// pass values on synchronously inside the upstream delivery, so they add no extra queue hop.
//
// Most of the machinery is untyped (subscription.cpp, stream.cpp); only the thin typed layer below
// is expanded in users.

#include "platform/async/subscription.h"

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;

namespace ondrel {

class Clock;

template <typename T> class Stream;

namespace detail {

// The event loop of the thread that made a source.
class LoopRef
{
public:
    LoopRef(); // the calling thread's loop
    bool isCurrentThread() const;
    void post(std::function<void()> task) const;

private:
    QObject* m_context;
};

// What a `Stream<T>` handle points at: something a new listener's sink attaches to.
class Source
{
public:
    virtual ~Source();
    virtual void attach(const std::shared_ptr<SinkBase>& sink) = 0;
};

// A source made of a function run per listener (every operator).
class FnSource final : public Source
{
public:
    explicit FnSource(std::function<void(const std::shared_ptr<SinkBase>&)> attach)
        : m_attach(std::move(attach))
    {}
    void attach(const std::shared_ptr<SinkBase>& sink) override { m_attach(sink); }

private:
    std::function<void(const std::shared_ptr<SinkBase>&)> m_attach;
};

// Completes `sink` from the loop (never inside `listen`).
void completeLater(const std::shared_ptr<SinkBase>& sink);
// Attaches to `source`; a null source is the empty stream.
void attachTo(Source* source, const std::shared_ptr<SinkBase>& sink);

// Listener bookkeeping of a broadcast source.
class BroadcastCore : public Source, public std::enable_shared_from_this<BroadcastCore>
{
public:
    void attach(const std::shared_ptr<SinkBase>& sink) override;
    bool hasListener();
    bool isClosed() const { return m_closed; }
    // The listeners a value added now goes to (none once closed).
    std::vector<std::shared_ptr<SinkBase>> listeners();
    void close();
    const LoopRef& loop() const { return m_loop; }

protected:
    // Queues what a new listener sees before later values (the latest value of a behavior subject).
    virtual void replayTo(const std::shared_ptr<SinkBase>&) {}

private:
    void prune();

    LoopRef m_loop;
    std::vector<std::shared_ptr<SinkBase>> m_sinks;
    bool m_closed = false;
};

// Bookkeeping of a single-subscription source.
class SingleCore : public Source, public std::enable_shared_from_this<SingleCore>
{
public:
    // A second listener is a programming error: it is logged and that listener is completed
    // at once without values; the first listener is unaffected.
    void attach(const std::shared_ptr<SinkBase>& sink) override;
    bool hasListener() const;
    bool isClosed() const { return m_closed; }
    bool wasListened() const { return m_listened; }
    // The listener, while it still takes values.
    std::shared_ptr<SinkBase> listener() const;
    void close();
    const LoopRef& loop() const { return m_loop; }

protected:
    virtual void flushTo(const std::shared_ptr<SinkBase>& sink) = 0;

private:
    LoopRef m_loop;
    std::shared_ptr<SinkBase> m_sink;
    bool m_listened = false;
    bool m_closed = false;
};

// One pending one-shot timer of a Clock, re-armed on each call; lives in stream.cpp so this
// header needs no clock.h.
class DebounceTimer
{
public:
    DebounceTimer(Clock& clock, std::chrono::milliseconds delay);
    ~DebounceTimer();
    DebounceTimer(const DebounceTimer&) = delete;
    DebounceTimer& operator=(const DebounceTimer&) = delete;
    void arm(std::function<void()> fire);
    void disarm();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

template <typename T> class Sink final : public SinkBase
{
public:
    Sink(std::function<void(const T&)> onData, std::function<void()> onDone)
        : SinkBase(std::move(onDone)), m_onData(std::move(onData))
    {}

    // Callers hold a shared_ptr to the sink for the duration: the listener may drop its
    // subscription from inside the callback.
    void deliver(const T& value)
    {
        Call call(*this);
        if (call.entered() && m_onData) {
            m_onData(value);
        }
    }

private:
    void dropData() override { m_onData = nullptr; }

    std::function<void(const T&)> m_onData;
};

template <typename T>
Stream<T> makeStream(std::function<void(const std::shared_ptr<Sink<T>>&)> attach)
{
    return Stream<T>(std::make_shared<FnSource>(
        [attach = std::move(attach)](const std::shared_ptr<SinkBase>& sink) {
            attach(std::static_pointer_cast<Sink<T>>(sink));
        }));
}

// Listens to `upstream` on behalf of `down`: `onData(down, value)` per value, `onDone(down)` at
// the end (default: complete). The upstream subscription lives as long as `down` does.
template <typename T, typename U, typename OnData>
void pipe(const Stream<T>& upstream, const std::shared_ptr<Sink<U>>& down, OnData onData,
          std::type_identity_t<std::function<void(Sink<U>&)>> onDone = {})
{
    std::weak_ptr<Sink<U>> weak = down;
    down->hold(std::make_shared<Subscription>(upstream.listen(
        [weak, onData = std::move(onData)](const T& value) mutable {
            if (auto sink = weak.lock()) {
                onData(*sink, value);
            }
        },
        [weak, onDone = std::move(onDone)] {
            if (auto sink = weak.lock()) {
                onDone ? onDone(*sink) : sink->complete();
            }
        })));
}

template <typename T> QCoro::Task<std::optional<T>> firstOf(Stream<T> stream);

} // namespace detail

// A cheap, copyable handle to a source of values. A default-constructed stream is empty: it
// completes as soon as it is listened to.
template <typename T> class Stream
{
public:
    using value_type = T;

    Stream() = default;
    explicit Stream(std::shared_ptr<detail::Source> source) : m_source(std::move(source)) {}

    [[nodiscard]] Subscription listen(std::function<void(const T&)> onData,
                                      std::function<void()> onDone = {}) const
    {
        auto sink = std::make_shared<detail::Sink<T>>(std::move(onData), std::move(onDone));
        detail::attachTo(m_source.get(), sink);
        return Subscription(sink);
    }

    template <typename F>
    auto map(F convert) const -> Stream<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    template <typename P> Stream where(P predicate) const;
    // Drops a value equal (operator==) to the one passed just before it.
    Stream distinct() const;
    // The first `count` values, then completes and cancels upstream.
    Stream take(std::size_t count) const;
    // Passes a value once `delay` went by without a newer one; a pending value is passed when
    // the source completes. `clock` must outlive the listeners.
    Stream debounce(Clock& clock, std::chrono::milliseconds delay) const;
    // Maps each value to a stream and follows only the latest of them.
    template <typename F> auto switchMap(F toStream) const;
    // The first value, or empty when the stream completes without one.
    QCoro::Task<std::optional<T>> first() const { return detail::firstOf<T>(*this); }

private:
    std::shared_ptr<detail::Source> m_source;
};

// Values of all `streams` as they come; completes when all have completed.
template <typename T> Stream<T> merge(std::vector<Stream<T>> streams);

// Follows the latest inner stream: a new one cancels the previous. Completes when the outer
// stream and the current inner one have completed.
template <typename T> Stream<T> switchLatest(Stream<Stream<T>> streams);

namespace detail {

// Runs `action(core)` on the core's loop: now when called there, else posted (cross-thread adds).
template <typename Core, typename Action>
void onLoop(const std::shared_ptr<Core>& core, Action action)
{
    if (core->loop().isCurrentThread()) {
        action(*core);
    } else {
        core->loop().post([core, action = std::move(action)]() mutable { action(*core); });
    }
}

// Queues one delivery round of `value` to the listeners present now.
template <typename T> void broadcast(BroadcastCore& core, T value)
{
    auto sinks = core.listeners();
    if (sinks.empty()) {
        return;
    }
    core.loop().post([sinks = std::move(sinks), value = std::move(value)] {
        for (const auto& sink : sinks) {
            static_cast<Sink<T>&>(*sink).deliver(value);
        }
    });
}

template <typename T> class BehaviorCore final : public BroadcastCore
{
public:
    std::optional<T> latest;

private:
    void replayTo(const std::shared_ptr<SinkBase>& sink) override
    {
        if (latest) {
            loop().post([sink, value = *latest] { static_cast<Sink<T>&>(*sink).deliver(value); });
        }
    }
};

template <typename T> class ControllerCore final : public SingleCore
{
public:
    std::vector<T> buffer;

private:
    void flushTo(const std::shared_ptr<SinkBase>& sink) override
    {
        if (buffer.empty()) {
            return;
        }
        loop().post([sink, values = std::exchange(buffer, {})] {
            for (const auto& value : values) {
                static_cast<Sink<T>&>(*sink).deliver(value);
            }
        });
    }
};

} // namespace detail

// A broadcast source: each value goes to every listener present when it is added. Destroying it
// closes it.
template <typename T> class Subject
{
public:
    Subject() : m_core(std::make_shared<detail::BroadcastCore>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    Subject(Subject&& other) noexcept = default;
    Subject& operator=(Subject&& other) noexcept
    {
        if (this != &other) {
            close();
            m_core = std::move(other.m_core);
        }
        return *this;
    }
    ~Subject() { close(); }

    void add(T value)
    {
        if (m_core) {
            detail::onLoop(m_core, [value = std::move(value)](detail::BroadcastCore& core) {
                if (!core.isClosed()) {
                    detail::broadcast<T>(core, value);
                }
            });
        }
    }
    void close()
    {
        if (m_core) {
            detail::onLoop(m_core, [](detail::BroadcastCore& core) { core.close(); });
        }
    }
    bool isClosed() const { return !m_core || m_core->isClosed(); }
    bool hasListener() const { return m_core && m_core->hasListener(); }
    Stream<T> stream() const { return Stream<T>(m_core); }

private:
    std::shared_ptr<detail::BroadcastCore> m_core;
};

// A broadcast source that keeps its latest value and queues it to each new listener before any
// later value (also after close, followed by the completion). Destroying it closes it.
template <typename T> class BehaviorSubject
{
    using Core = detail::BehaviorCore<T>;

public:
    BehaviorSubject() : m_core(std::make_shared<Core>()) {}
    explicit BehaviorSubject(T seed) : BehaviorSubject()
    {
        m_core->latest.emplace(std::move(seed));
    }
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;
    BehaviorSubject(BehaviorSubject&& other) noexcept = default;
    BehaviorSubject& operator=(BehaviorSubject&& other) noexcept
    {
        if (this != &other) {
            close();
            m_core = std::move(other.m_core);
        }
        return *this;
    }
    ~BehaviorSubject() { close(); }

    // `value()` changes as soon as `add` runs on the owning thread (before listeners hear of it).
    void add(T value)
    {
        if (m_core) {
            detail::onLoop(m_core, [value = std::move(value)](Core& core) {
                if (!core.isClosed()) {
                    core.latest = value;
                    detail::broadcast<T>(core, value);
                }
            });
        }
    }
    void close()
    {
        if (m_core) {
            detail::onLoop(m_core, [](Core& core) { core.close(); });
        }
    }
    bool hasValue() const { return m_core && m_core->latest.has_value(); }
    // Requires `hasValue()`.
    const T& value() const { return *m_core->latest; }
    bool isClosed() const { return !m_core || m_core->isClosed(); }
    bool hasListener() const { return m_core && m_core->hasListener(); }
    Stream<T> stream() const { return Stream<T>(m_core); }

private:
    std::shared_ptr<Core> m_core;
};

// A single-subscription source: values added before the one listener arrives are kept and
// delivered to it first; values added after it cancelled are dropped. Listening a second time is
// a programming error: it is logged, and that second listener only gets the completion.
// Destroying the controller closes it.
template <typename T> class StreamController
{
    using Core = detail::ControllerCore<T>;

public:
    StreamController() : m_core(std::make_shared<Core>()) {}
    StreamController(const StreamController&) = delete;
    StreamController& operator=(const StreamController&) = delete;
    StreamController(StreamController&& other) noexcept = default;
    StreamController& operator=(StreamController&& other) noexcept
    {
        if (this != &other) {
            close();
            m_core = std::move(other.m_core);
        }
        return *this;
    }
    ~StreamController() { close(); }

    void add(T value)
    {
        if (m_core) {
            detail::onLoop(m_core, [value = std::move(value)](Core& core) {
                if (core.isClosed()) {
                    return;
                }
                if (!core.wasListened()) {
                    core.buffer.push_back(value);
                } else if (auto sink = core.listener()) {
                    core.loop().post([sink = std::move(sink), value] {
                        static_cast<detail::Sink<T>&>(*sink).deliver(value);
                    });
                }
            });
        }
    }
    void close()
    {
        if (m_core) {
            detail::onLoop(m_core, [](Core& core) { core.close(); });
        }
    }
    bool isClosed() const { return !m_core || m_core->isClosed(); }
    bool hasListener() const { return m_core && m_core->hasListener(); }
    Stream<T> stream() const { return Stream<T>(m_core); }

private:
    std::shared_ptr<Core> m_core;
};

} // namespace ondrel

#include "platform/async/stream_operators.h"
