#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace ondrel::ui {

// Tells whether a widget is painted on screen: visible, of non-zero size, with a non-empty
// visible region (a page hidden below another or a row scrolled out of its viewport has none) and
// no enclosing opacity effect at 0 (a widget under one keeps its region, hence that check).
// It looks after each frame in which the widget or an ancestor was shown, hidden, moved or
// resized, the widget painted or an enclosing opacity changed, and reports only changes, after
// the frame: several changes within one frame make one report. It starts as "painted" and checks
// after its first frame, so a widget that never shows is reported unpainted then.
class PaintedSignal
{
public:
    PaintedSignal(QWidget* widget, std::function<void(bool)> onChanged);
    ~PaintedSignal();
    PaintedSignal(const PaintedSignal&) = delete;
    PaintedSignal& operator=(const PaintedSignal&) = delete;

    // A rebuilt owner hands its current callback; the rest of the state stays.
    void setOnChanged(std::function<void(bool)> onChanged) { m_onChanged = std::move(onChanged); }
    bool lastReported() const { return m_lastReported; }
    int reports() const { return m_reports; }

    // The check itself, at this moment.
    static bool isPainted(const QWidget* widget);

private:
    class Watcher;
    void schedule();
    void report();

    QPointer<QWidget> m_widget;
    std::function<void(bool)> m_onChanged;
    bool m_lastReported = true;
    bool m_scheduled = false;
    int m_reports = 0;
    std::unique_ptr<Watcher> m_watcher;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ondrel::ui
