#include "platform/ui/motion/ticker_mode_indexed_stack.h"

#include "platform/ui/motion/animation_scope.h"

namespace ondrel::ui {

TickerModeIndexedStack::TickerModeIndexedStack(QWidget* parent) : QStackedWidget(parent) {}

int TickerModeIndexedStack::addWidget(QWidget* page)
{
    return insertWidget(count(), page);
}

int TickerModeIndexedStack::insertWidget(int index, QWidget* page)
{
    const int at = QStackedWidget::insertWidget(index, page);
    apply();
    return at;
}

void TickerModeIndexedStack::setCurrentIndex(int index)
{
    m_index = index;
    apply();
}

void TickerModeIndexedStack::apply()
{
    const bool inRange = m_index >= 0 && m_index < count();
    // Switches first, so a page being shown finds its animations on.
    for (int i = 0; i < count(); ++i) {
        AnimationScope::set(widget(i), i == m_index);
    }
    if (inRange) {
        QStackedWidget::setCurrentIndex(m_index);
        // Coming back from "no page", the stack's own index did not change: show it again.
        widget(m_index)->show();
    } else if (QWidget* shown = currentWidget()) {
        shown->hide();
    }
}

} // namespace ondrel::ui
