#pragma once

#include <memory>

namespace ondrel {

// A weak view of a `Lifetime`: answers whether its owner is still alive without keeping it so.
// Copyable and cheap; safe to hold past the owner's destruction (that is its purpose).
class LifeToken
{
public:
    LifeToken() = default;
    bool isAlive() const { return !m_alive.expired(); }
    explicit operator bool() const { return isAlive(); }

private:
    friend class Lifetime;
    explicit LifeToken(std::weak_ptr<const void> alive) : m_alive(std::move(alive)) {}
    std::weak_ptr<const void> m_alive;
};

// The span during which an object may be touched by work it started: a coroutine takes a token
// before it suspends and checks it after each resumption. The owner ends it when it closes (a
// controller) and at the latest when it is destroyed; ending twice does nothing more.
class Lifetime
{
public:
    Lifetime() : m_alive(std::make_shared<const char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    void end() { m_alive.reset(); }
    bool isEnded() const { return m_alive == nullptr; }
    // A token of this lifetime; an ended lifetime hands out tokens that are already dead.
    LifeToken token() const { return LifeToken(m_alive); }

private:
    std::shared_ptr<const char> m_alive;
};

} // namespace ondrel
