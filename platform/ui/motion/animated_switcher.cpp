#include "platform/ui/motion/animated_switcher.h"

#include "platform/ui/lerp.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/gated_animation.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ondrel::ui {

namespace {

void setOpacity(QWidget* widget, double opacity)
{
    if (widget == nullptr) {
        return;
    }
    if (opacity >= 1.0) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, opacity));
}

} // namespace

AnimatedSwitcher::AnimatedSwitcher(QWidget* parent, std::chrono::milliseconds duration)
    : QWidget(parent), m_duration(duration),
      m_driver(std::make_unique<AnimationDriver>(this, duration))
{
    m_driver->addListener([this] { apply(); });
    m_driver->addStatusListener([this](AnimationDriver::Status status) {
        if (status == AnimationDriver::Status::completed && !m_leaving.isNull()) {
            delete m_leaving;
        }
    });
}

AnimatedSwitcher::~AnimatedSwitcher() = default;

void AnimatedSwitcher::switchTo(const QVariant& key, const Builder& build)
{
    if (m_hasKey && key == m_key) {
        return;
    }
    const bool first = !m_hasKey;
    m_key = key;
    m_hasKey = true;
    if (!m_leaving.isNull()) {
        delete m_leaving; // a third child in a row: the one half gone goes at once
    }
    m_leaving = m_current;
    m_current = build ? build(this) : nullptr;
    if (m_current != nullptr) {
        m_current->setGeometry(rect());
        m_current->show();
    }
    if (first) {
        m_driver->setValue(1.0);
    } else {
        m_driver->forwardFromStart();
    }
    apply();
    updateGeometry();
}

void AnimatedSwitcher::apply()
{
    const double t = Curves::linear().valueForProgress(m_driver->value());
    setOpacity(m_current, t);
    setOpacity(m_leaving, 1.0 - t);
}

QSize AnimatedSwitcher::sizeHint() const
{
    return m_current.isNull() ? QSize(0, 0) : m_current->sizeHint();
}

void AnimatedSwitcher::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : {m_current.data(), m_leaving.data()}) {
        if (child != nullptr) {
            child->setGeometry(rect());
        }
    }
}

AnimatedBox::AnimatedBox(QWidget* parent, Style style, std::chrono::milliseconds duration)
    : QWidget(parent), m_from(style), m_to(style), m_duration(duration),
      m_driver(std::make_unique<AnimationDriver>(this, duration))
{
    m_driver->setValue(1.0);
    m_driver->addListener([this] { apply(); });
    apply();
}

AnimatedBox::~AnimatedBox() = default;

void AnimatedBox::setChild(QWidget* child)
{
    if (!m_child.isNull()) {
        delete m_child;
    }
    m_child = child;
    if (child != nullptr) {
        child->setParent(this);
        child->show();
    }
    apply();
}

AnimatedBox::Style AnimatedBox::shown() const
{
    const double t = Curves::linear().valueForProgress(m_driver->value());
    Style style;
    style.color = lerp(m_from.color, m_to.color, t);
    style.radius = lerpDouble(m_from.radius, m_to.radius, t);
    style.padding = QMarginsF(lerpDouble(m_from.padding.left(), m_to.padding.left(), t),
                              lerpDouble(m_from.padding.top(), m_to.padding.top(), t),
                              lerpDouble(m_from.padding.right(), m_to.padding.right(), t),
                              lerpDouble(m_from.padding.bottom(), m_to.padding.bottom(), t));
    if (m_from.size && m_to.size) {
        style.size = QSizeF(lerpDouble(m_from.size->width(), m_to.size->width(), t),
                            lerpDouble(m_from.size->height(), m_to.size->height(), t));
    } else {
        style.size = m_to.size;
    }
    return style;
}

void AnimatedBox::setStyle(Style style)
{
    if (style == m_to) {
        return;
    }
    m_from = shown();
    m_to = std::move(style);
    if (m_duration.count() <= 0) {
        m_driver->setValue(1.0);
    } else {
        m_driver->forwardFromStart();
    }
    apply();
}

QSize AnimatedBox::sizeHint() const
{
    const Style style = shown();
    if (style.size) {
        return style.size->toSize();
    }
    QSize inner = m_child.isNull() ? QSize(0, 0) : m_child->sizeHint();
    return QSize(
        static_cast<int>(std::lround(inner.width() + style.padding.left() + style.padding.right())),
        static_cast<int>(
            std::lround(inner.height() + style.padding.top() + style.padding.bottom())));
}

void AnimatedBox::paintEvent(QPaintEvent* /*event*/)
{
    const Style style = shown();
    if (style.color.alpha() == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), style.radius, style.radius);
    painter.fillPath(path, style.color);
}

void AnimatedBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    apply();
}

void AnimatedBox::apply()
{
    const Style style = shown();
    if (!m_child.isNull()) {
        m_child->setGeometry(QRectF(rect()).marginsRemoved(style.padding).toRect());
    }
    updateGeometry();
    update();
}

} // namespace ondrel::ui
