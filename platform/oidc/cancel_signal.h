#pragma once

#include <functional>
#include <map>
#include <memory>

namespace ondrel::oidc {

// A one-way signal that ends a running login. Copies are handles to the same signal; cancelling
// twice changes nothing.
class CancelSignal
{
public:
    void cancel()
    {
        if (m_state->cancelled) {
            return;
        }
        m_state->cancelled = true;
        auto callbacks = std::exchange(m_state->callbacks, {});
        for (auto& [id, callback] : callbacks) {
            callback();
        }
    }
    bool isCancelled() const { return m_state->cancelled; }

    // Runs `callback` when the signal is cancelled (at once when it already is); the answer
    // withdraws it again with `removeCallback`.
    int onCancel(std::function<void()> callback)
    {
        if (m_state->cancelled) {
            callback();
            return 0;
        }
        const int id = ++m_state->nextId;
        m_state->callbacks.emplace(id, std::move(callback));
        return id;
    }
    void removeCallback(int id) { m_state->callbacks.erase(id); }

    bool operator==(const CancelSignal& other) const { return m_state == other.m_state; }

private:
    struct State
    {
        bool cancelled = false;
        int nextId = 0;
        std::map<int, std::function<void()>> callbacks;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ondrel::oidc
