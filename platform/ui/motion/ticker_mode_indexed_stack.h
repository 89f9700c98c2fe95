#pragma once

#include <QStackedWidget>

namespace ondrel::ui {

// Shows one page of several and switches the animations of the others off (each page carries its
// own AnimationScope). Every page stays built. An index outside the pages shows none, and every
// page's animations are off.
class TickerModeIndexedStack : public QStackedWidget
{
public:
    explicit TickerModeIndexedStack(QWidget* parent = nullptr);

    int addWidget(QWidget* page);
    int insertWidget(int index, QWidget* page);
    // Hides QStackedWidget::setCurrentIndex: also takes an index outside the pages.
    void setCurrentIndex(int index);
    int currentIndex() const { return m_index; }

private:
    void apply();

    int m_index = 0;
};

} // namespace ondrel::ui
