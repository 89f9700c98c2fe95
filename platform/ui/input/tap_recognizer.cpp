#include "platform/ui/input/tap_recognizer.h"

#include <QEvent>
#include <QLineF>
#include <QMouseEvent>

namespace ondrel::ui {

class TapRecognizer::Filter final : public QObject
{
public:
    explicit Filter(TapRecognizer& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override { return m_owner.handle(event); }

private:
    TapRecognizer& m_owner;
};

TapRecognizer::TapRecognizer(QWidget* widget, Clock& clock, Callbacks callbacks)
    : m_widget(widget), m_clock(clock), m_callbacks(std::move(callbacks)),
      m_filter(std::make_unique<Filter>(*this))
{
    if (widget != nullptr) {
        widget->installEventFilter(m_filter.get());
    }
}

TapRecognizer::~TapRecognizer()
{
    // Nothing is reported from here: the owner is being destroyed and tidies up itself.
    *m_alive = false;
    m_longPress.cancel();
}

void TapRecognizer::cancel()
{
    m_longPress.cancel();
    if (m_pressed) {
        m_pressed = false;
        if (m_callbacks.onTapCancel) {
            auto onCancel = m_callbacks.onTapCancel;
            onCancel();
        }
    }
    m_secondary = false;
}

bool TapRecognizer::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::RightButton) {
            cancel();
            m_secondary = true;
            return true;
        }
        if (mouse->button() != Qt::LeftButton) {
            cancel();
            return false;
        }
        cancel();
        m_pressed = true;
        m_origin = mouse->position();
        std::weak_ptr<bool> alive = m_alive;
        // Without a long-press action a held press stays a tap.
        if (m_callbacks.onLongPress) {
            m_longPress = m_clock.singleShot(kLongPressTimeout, [this, alive] {
                if (alive.expired() || !m_pressed) {
                    return;
                }
                // The long press wins: the tap is cancelled, then the long press runs.
                m_pressed = false;
                auto callbacks = m_callbacks;
                if (callbacks.onTapCancel) {
                    callbacks.onTapCancel();
                }
                if (!alive.expired() && callbacks.onLongPress) {
                    callbacks.onLongPress();
                }
            });
        }
        if (m_callbacks.onTapDown) {
            auto onDown = m_callbacks.onTapDown;
            onDown(m_origin);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressed && QLineF(m_origin, mouse->position()).length() > kSlop) {
            cancel();
        }
        return m_pressed;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_secondary && mouse->button() == Qt::RightButton) {
            m_secondary = false;
            if (m_callbacks.onSecondaryTap) {
                auto onSecondary = m_callbacks.onSecondaryTap;
                onSecondary(mouse->position());
            }
            return true;
        }
        if (!m_pressed || mouse->button() != Qt::LeftButton) {
            return false;
        }
        m_pressed = false;
        m_longPress.cancel();
        auto callbacks = m_callbacks;
        std::weak_ptr<bool> alive = m_alive;
        const bool inside =
            m_widget != nullptr && m_widget->rect().contains(mouse->position().toPoint());
        if (!inside) {
            if (callbacks.onTapCancel) {
                callbacks.onTapCancel();
            }
            return true;
        }
        if (callbacks.onTapUp) {
            callbacks.onTapUp();
        }
        if (!alive.expired() && callbacks.onTap) {
            callbacks.onTap();
        }
        return true;
    }
    case QEvent::Hide:
        cancel();
        return false;
    default:
        return false;
    }
}

class HoverTracker::Filter final : public QObject
{
public:
    explicit Filter(HoverTracker& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave ||
            event->type() == QEvent::Hide) {
            const bool hovered = event->type() == QEvent::Enter;
            if (hovered != m_owner.m_hovered) {
                m_owner.m_hovered = hovered;
                if (m_owner.m_onHover) {
                    auto onHover = m_owner.m_onHover;
                    onHover(hovered);
                }
            }
        }
        return false;
    }

private:
    HoverTracker& m_owner;
};

HoverTracker::HoverTracker(QWidget* widget, std::function<void(bool)> onHover)
    : m_widget(widget), m_onHover(std::move(onHover)), m_filter(std::make_unique<Filter>(*this))
{
    if (widget != nullptr) {
        widget->setAttribute(Qt::WA_Hover);
        widget->installEventFilter(m_filter.get());
    }
}

HoverTracker::~HoverTracker() = default;

void HoverTracker::setClickCursor(bool click)
{
    setCursor(click ? std::optional<Qt::CursorShape>(Qt::PointingHandCursor) : std::nullopt);
}

void HoverTracker::setCursor(std::optional<Qt::CursorShape> shape)
{
    if (m_widget.isNull()) {
        return;
    }
    if (shape) {
        m_widget->setCursor(*shape);
    } else {
        m_widget->unsetCursor();
    }
}

} // namespace ondrel::ui
