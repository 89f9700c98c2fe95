#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ondrel {

namespace detail {

// The listening end of one `listen` call: the part of a listener that does not depend on the
// value type. It is shared by the `Subscription` and by whatever delivers to it (a queued delivery
// round, an operator upstream), so a delivery in flight keeps it alive while the listener goes.
//
// A sink calls its callbacks only while active. Cancelling from inside one of its own callbacks is
// allowed: the callbacks and held resources are dropped once the running callback has returned.
class SinkBase
{
public:
    explicit SinkBase(std::function<void()> onDone) : m_onDone(std::move(onDone)) {}
    SinkBase(const SinkBase&) = delete;
    SinkBase& operator=(const SinkBase&) = delete;
    virtual ~SinkBase();

    bool isActive() const { return m_active; }

    // No callback runs after this returns, not even for a delivery round already under way.
    void cancel();
    // Ends the sink with its done callback (at most once; nothing after it).
    void complete();
    // Keeps `resource` (upstream subscriptions, timers, operator state) until the sink ends.
    void hold(std::shared_ptr<void> resource);

protected:
    // Brackets one callback; `entered()` is false when the sink no longer takes calls.
    class Call
    {
    public:
        explicit Call(SinkBase& sink);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        bool entered() const { return m_entered; }

    private:
        SinkBase& m_sink;
        bool m_entered;
    };

    virtual void dropData() = 0;

private:
    void release();

    std::function<void()> m_onDone;
    std::vector<std::shared_ptr<void>> m_resources;
    int m_depth = 0;
    bool m_active = true;
    bool m_released = false;
};

} // namespace detail

// The handle of one listener. Move-only; destroying or cancelling it stops delivery at once, even
// in the middle of a delivery round, and releases what the listener holds upstream.
class Subscription
{
public:
    Subscription() noexcept = default;
    explicit Subscription(std::shared_ptr<detail::SinkBase> sink) noexcept : m_sink(std::move(sink))
    {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    // Cancels the subscription this one held before.
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    void cancel();
    // False once cancelled or once the stream has completed.
    bool isActive() const;

private:
    std::shared_ptr<detail::SinkBase> m_sink;
};

} // namespace ondrel
