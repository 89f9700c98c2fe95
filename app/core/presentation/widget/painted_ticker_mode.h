#pragma once

#include "platform/ui/motion/painted_signal.h"

#include <QWidget>
#include <functional>

namespace ondrel {

// Runs the animations of its subtree only while the subtree is painted on screen: a loader
// scrolled out of its list, under a faded-out layer, collapsed to nothing or in a hidden page
// stops after the frame that shows it so, and starts again after the frame that paints it. It
// starts "painted", so a new subtree animates from its first frame.
class PaintedTickerMode : public QWidget
{
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    PaintedTickerMode(QWidget* parent, Builder child);
    ~PaintedTickerMode() override;

    bool painted() const { return m_painted; }
    QWidget* child() const { return m_child; }
    const ui::PaintedSignal& signal() const { return m_signal; }

    // Whether a gate encloses `from` (not counting `from` itself). A piece that wants a gate asks
    // first and adds one only when none is there, so gates never nest.
    static bool isGatedAbove(const QWidget* from);

private:
    void onPaintedChanged(bool painted);

    QWidget* m_child = nullptr;
    bool m_painted = true;
    ui::PaintedSignal m_signal;
};

// A pane that builds and lays out its child on its own, taking all the room it is given: the
// surrounding screen's rebuilds do not reach it.
class RebuildBoundary : public QWidget
{
public:
    RebuildBoundary(QWidget* parent, QWidget* child);
};

} // namespace ondrel
