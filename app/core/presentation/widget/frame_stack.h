#pragma once

#include "app/core/components/step_animations.h"

#include <QWidget>
#include <vector>

namespace ondrel {

// Lays out several frames on top of each other and paints only one per step: the step value
// modulo the number of frames (a negative step wraps to a non-negative position). A step costs a
// repaint, never a rebuild.
class FrameStack : public QWidget
{
public:
    FrameStack(QWidget* parent, ui::StepTicker* step);

    void addFrame(QWidget* frame);
    // Observes another step counter (the old one is let go).
    void setStep(ui::StepTicker* step);
    int shownIndex() const;
    static int shownIndexFor(qint64 step, int count);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(qint64 step);

    std::vector<QWidget*> m_frames;
    StepRepaintMixin m_repaint;
    qint64 m_step = 0;
};

} // namespace ondrel
