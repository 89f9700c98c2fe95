#pragma once

#include "platform/async/stream.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::ui {

enum class AppLifecycleState {
    resumed, // the window is shown (focused or not)
    hidden,  // minimised, or hidden to the tray
    paused,  // the system suspended the application
};

// The application's lifecycle from its window and the application state, current value first
// (players pause while hidden). `requestExit` is what the host calls before it quits: every exit
// hook is asked in order, and the first refusal keeps the application running.
class AppLifecycle final : public QObject
{
public:
    using ExitHook = std::function<QCoro::Task<bool>()>;

    // Watches `window` (the main window); owned by whoever makes it.
    explicit AppLifecycle(QWidget* window);
    ~AppLifecycle() override;

    AppLifecycleState state() const { return m_state.value(); }
    const BehaviorSubject<AppLifecycleState>& states() const { return m_state; }

    void addExitHook(ExitHook hook);
    QCoro::Task<bool> requestExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> m_window;
    BehaviorSubject<AppLifecycleState> m_state{AppLifecycleState::resumed};
    std::vector<ExitHook> m_exitHooks;
};

} // namespace ondrel::ui
