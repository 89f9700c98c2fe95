#pragma once

#include "platform/ui/scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <concepts>
#include <memory>
#include <qcoro/qcorotask.h>
#include <typeinfo>
#include <utility>

namespace ondrel::ui {

namespace detail {
template <typename C> QCoro::Task<void> closeAsyncThenRelease(std::shared_ptr<C> controller)
{
    // The parameter keeps the controller alive until its own close has finished.
    co_await controller->closeAsync();
}
void runClose(QCoro::Task<void> task, const std::type_info& type);
} // namespace detail

// A controller whose close may still be running when its screen goes.
template <typename C>
concept AsyncClosable = requires(C& c)
{
    {
        c.closeAsync()
        } -> std::same_as<QCoro::Task<void>>;
};

// Closes a controller nobody waits for and lets it go: one with `closeAsync()` (a last commit to
// make) is held until that close has ended, so it is never freed under its own coroutine; any
// other is closed at once. A failing close is logged as detached work.
template <typename C> void closeDetached(std::shared_ptr<C> controller)
{
    if (!controller) {
        return;
    }
    if constexpr (AsyncClosable<C>) {
        detail::runClose(detail::closeAsyncThenRelease<C>(std::move(controller)), typeid(C));
    } else {
        controller->close();
    }
}

// A screen member that owns the screen's controller (made by its factory) and provides it to the
// screen's subtree. Destroying the owner withdraws the controller and closes it detached.
// Process-wide controllers are not owned: they are provided non-owning at the app root.
template <typename C> class CubitOwner
{
public:
    CubitOwner(QWidget* at, std::shared_ptr<C> controller)
        : m_at(at), m_controller(std::move(controller))
    {
        Scope::provide<C>(at, m_controller);
    }
    CubitOwner(const CubitOwner&) = delete;
    CubitOwner& operator=(const CubitOwner&) = delete;
    ~CubitOwner() { release(); }

    C& operator*() const { return *m_controller; }
    C* operator->() const { return m_controller.get(); }
    C* get() const { return m_controller.get(); }
    const std::shared_ptr<C>& shared() const { return m_controller; }

    // Withdraws and closes the controller now (a screen that ends before its widget goes).
    void release()
    {
        if (!m_controller) {
            return;
        }
        if (m_at) {
            Scope::withdraw<C>(m_at, m_controller.get());
        }
        closeDetached(std::move(m_controller));
        m_controller.reset();
    }

private:
    QPointer<QWidget> m_at;
    std::shared_ptr<C> m_controller;
};

} // namespace ondrel::ui
