#include "platform/async/subscription.h"

#include <utility>

namespace ondrel {

namespace detail {

SinkBase::~SinkBase() = default;

SinkBase::Call::Call(SinkBase& sink) : m_sink(sink), m_entered(sink.m_active)
{
    if (m_entered) {
        ++m_sink.m_depth;
    }
}

SinkBase::Call::~Call()
{
    if (m_entered && --m_sink.m_depth == 0 && !m_sink.m_active) {
        m_sink.release();
    }
}

void SinkBase::cancel()
{
    m_active = false;
    if (m_depth == 0) {
        release();
    }
}

void SinkBase::complete()
{
    Call call(*this);
    if (!call.entered()) {
        return;
    }
    // Inactive before the callback runs: a listener that asks `isActive()` from onDone sees the
    // end.
    m_active = false;
    if (m_onDone) {
        m_onDone();
    }
}

void SinkBase::hold(std::shared_ptr<void> resource)
{
    if (m_released) {
        return; // dropped here, which cancels it
    }
    m_resources.push_back(std::move(resource));
}

void SinkBase::release()
{
    if (m_released) {
        return;
    }
    m_released = true;
    // Moved out first: dropping a resource cancels upstream work, which must find this sink
    // settled.
    auto onDone = std::move(m_onDone);
    auto resources = std::move(m_resources);
    m_onDone = nullptr;
    m_resources.clear();
    dropData();
}

} // namespace detail

Subscription::Subscription(Subscription&& other) noexcept : m_sink(std::move(other.m_sink)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        auto incoming = std::move(other.m_sink);
        cancel();
        m_sink = std::move(incoming);
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    if (auto sink = std::exchange(m_sink, nullptr)) {
        sink->cancel();
    }
}

bool Subscription::isActive() const
{
    return m_sink && m_sink->isActive();
}

} // namespace ondrel
