#pragma once

#include "platform/async/lifetime.h"

#include <QObject>
#include <QPointer>
#include <concepts>

namespace ondrel::ui {

// Whether the owner of a coroutine may still be touched. Taken before the first `co_await` and
// checked after each one: `auto alive = ui::alive(this); co_await ...; if (!alive) co_return;`.
// A QObject is alive until it is destroyed; a controller until its Lifetime ends (at close).
class LifeGuard
{
public:
    explicit LifeGuard(const QObject* object) : m_object(const_cast<QObject*>(object)) {}
    explicit LifeGuard(LifeToken token) : m_token(std::move(token)), m_isToken(true) {}

    bool isAlive() const { return m_isToken ? m_token.isAlive() : !m_object.isNull(); }
    explicit operator bool() const { return isAlive(); }

private:
    QPointer<QObject> m_object;
    LifeToken m_token;
    bool m_isToken = false;
};

inline LifeGuard alive(const QObject* object)
{
    return LifeGuard(object);
}

inline LifeGuard alive(const Lifetime& lifetime)
{
    return LifeGuard(lifetime.token());
}

// A controller (anything with a Lifetime): alive until it closes.
template <typename C>
requires requires(const C& c)
{
    {
        c.lifetime()
        } -> std::convertible_to<const Lifetime&>;
}
LifeGuard alive(const C& controller)
{
    return LifeGuard(controller.lifetime().token());
}

} // namespace ondrel::ui
