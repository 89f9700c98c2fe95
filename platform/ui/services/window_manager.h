#pragma once

#include <QPointer>
#include <QWidget>

namespace ondrel::ui {

// The main window's state as the title strip and the tray ask for it.
class WindowManager
{
public:
    virtual ~WindowManager() = default;
    virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void restore() = 0;
    virtual void bringToFront() = 0;
};

class QtWindowManager final : public WindowManager
{
public:
    explicit QtWindowManager(QWidget* window) : m_window(window) {}
    bool isMaximized() const override;
    void maximize() override;
    void restore() override;
    void bringToFront() override;

private:
    QPointer<QWidget> m_window;
};

} // namespace ondrel::ui
