#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

class QWidget;

namespace ondrel::ui {

// "After the frame": work that needs laid-out sizes or a finished paint (a measured child size,
// the first-frame steps of a screen, a publication made once per frame). One per app root; tests
// pump it through the event loop like everything else.
class FrameScheduler final : public QObject
{
public:
    explicit FrameScheduler(QObject* parent = nullptr);
    ~FrameScheduler() override;

    // Runs `callback` once, after the next paint of `context`'s window. When no paint comes it
    // runs after two turns of the event loop (one is too early: a repaint asked for just before
    // is still queued behind it). Dropped when `context` is destroyed first.
    void addPostFrameCallback(QWidget* context, std::function<void()> callback);
    bool hasPendingCallbacks() const { return !m_pending.empty(); }

    // Whether `widget`'s window produces frames: shown, exposed and not minimised. Offscreen
    // windows never minimise, so tests pretend through `setMinimised`.
    bool framesEnabled(const QWidget* widget) const;
    void setMinimised(const QWidget* window, bool minimised);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    struct Pending
    {
        QPointer<QWidget> context;
        QPointer<QWidget> window;
        std::function<void()> callback;
        quint64 addedAtTurn = 0;
        bool painted = false;
    };

    void postTurn();
    void postRun();
    void runDue();
    void watchPaints(bool on);

    std::vector<Pending> m_pending;
    QSet<const QWidget*> m_minimised;
    quint64 m_turn = 0;
    bool m_turnPosted = false;
    bool m_runPosted = false;
    bool m_watching = false;
};

} // namespace ondrel::ui
