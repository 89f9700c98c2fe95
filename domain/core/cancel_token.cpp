#include "domain/core/cancel_token.h"

#include <vector>

namespace ondrel {

struct CancelToken::Registration::State
{
    std::function<void()> fire;
};

struct CancelToken::Shared
{
    bool cancelled = false;
    QString reason;
    std::vector<std::weak_ptr<Registration::State>> callbacks;
};

CancelToken::CancelToken() : m_shared(std::make_shared<Shared>()) {}

CancelToken::Registration::~Registration()
{
    if (m_state) {
        m_state->fire = nullptr;
    }
}

void CancelToken::cancel(const QString& reason)
{
    if (m_shared->cancelled) {
        return;
    }
    m_shared->cancelled = true;
    m_shared->reason = reason;
    // A callback may register or drop others; work on a copy taken before any of them runs.
    const auto callbacks = std::exchange(m_shared->callbacks, {});
    for (const auto& weak : callbacks) {
        if (auto state = weak.lock()) {
            if (auto fire = std::exchange(state->fire, nullptr)) {
                fire();
            }
        }
    }
}

bool CancelToken::isCancelled() const
{
    return m_shared->cancelled;
}

QString CancelToken::reason() const
{
    return m_shared->reason;
}

CancelToken::Registration CancelToken::onCancel(std::function<void()> fire) const
{
    Registration registration;
    if (m_shared->cancelled) {
        if (fire) {
            fire();
        }
        return registration;
    }
    registration.m_state = std::make_shared<Registration::State>();
    registration.m_state->fire = std::move(fire);
    std::erase_if(m_shared->callbacks, [](const auto& weak) { return weak.expired(); });
    m_shared->callbacks.push_back(registration.m_state);
    return registration;
}

} // namespace ondrel
