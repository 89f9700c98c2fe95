#include "platform/ui/services/window_manager.h"

namespace ondrel::ui {

bool QtWindowManager::isMaximized() const
{
    return m_window && m_window->window()->isMaximized();
}

void QtWindowManager::maximize()
{
    if (m_window) {
        m_window->window()->showMaximized();
    }
}

void QtWindowManager::restore()
{
    if (m_window) {
        m_window->window()->showNormal();
    }
}

void QtWindowManager::bringToFront()
{
    if (!m_window) {
        return;
    }
    QWidget* window = m_window->window();
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ondrel::ui
