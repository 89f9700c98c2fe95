#include "app/core/presentation/widget/frame_stack.h"

namespace ondrel {

FrameStack::FrameStack(QWidget* parent, ui::StepTicker* step) : QWidget(parent), m_repaint(this)
{
    m_repaint.setOnStep([this](qint64 value) { show(value); });
    setStep(step);
}

int FrameStack::shownIndexFor(qint64 step, int count)
{
    if (count <= 0) {
        return -1;
    }
    return static_cast<int>(((step % count) + count) % count);
}

int FrameStack::shownIndex() const
{
    return shownIndexFor(m_step, static_cast<int>(m_frames.size()));
}

void FrameStack::addFrame(QWidget* frame)
{
    frame->setParent(this);
    frame->setGeometry(rect());
    m_frames.push_back(frame);
    show(m_step);
}

void FrameStack::setStep(ui::StepTicker* step)
{
    m_repaint.setStep(step);
    show(step != nullptr ? step->step() : 0);
}

void FrameStack::show(qint64 step)
{
    m_step = step;
    const int shown = shownIndex();
    for (int i = 0; i < static_cast<int>(m_frames.size()); ++i) {
        m_frames[i]->setVisible(i == shown);
    }
}

QSize FrameStack::sizeHint() const
{
    QSize hint(0, 0);
    for (const QWidget* frame : m_frames) {
        hint = hint.expandedTo(frame->sizeHint());
    }
    return hint;
}

void FrameStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* frame : m_frames) {
        frame->setGeometry(rect());
    }
}

} // namespace ondrel
