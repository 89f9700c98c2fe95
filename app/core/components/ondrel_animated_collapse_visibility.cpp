#include "app/core/components/ondrel_animated_collapse_visibility.h"

#include "platform/ui/alive.h"
#include "platform/ui/frame_scheduler.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/scope.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ondrel {

namespace {

QWidget* holderOf(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return holder;
}

// The child's own height for a width, or its size hint.
QSize naturalSize(const QWidget* holder, int width)
{
    QSize hint = holder->sizeHint().expandedTo(QSize(0, 0));
    if (width > 0 && holder->hasHeightForWidth()) {
        hint.setHeight(holder->heightForWidth(width));
    }
    return hint;
}

// Opacity through an effect installed only below 1.
void applyOpacity(QWidget* on, QGraphicsOpacityEffect*& effect, double value)
{
    if (value >= 1.0) {
        if (effect != nullptr) {
            on->setGraphicsEffect(nullptr);
            effect = nullptr;
        }
        return;
    }
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(on);
        on->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, value));
}

} // namespace

OndrelAnimatedCollapseVisibility::OndrelAnimatedCollapseVisibility(QWidget* parent, Params params,
                                                                   Builder child)
    : QWidget(parent), m_params(params), m_builder(std::move(child)), m_holder(holderOf(this))
{
    // The start shows the state as it is: no animation.
    setConstant(m_params.visible ? 1.0 : 0.0);
    if (m_params.visible) {
        mount();
    } else {
        m_holder->hide();
    }
    apply();
}

OndrelAnimatedCollapseVisibility::~OndrelAnimatedCollapseVisibility() = default;

double OndrelAnimatedCollapseVisibility::valueOf(const Tween& tween) const
{
    const double t = m_driver ? m_driver->value() : 0.0;
    return tween.from + (tween.to - tween.from) * ui::Curves::interval(t, tween.begin, tween.end,
                                                                       ui::Curves::easeInOut());
}

double OndrelAnimatedCollapseVisibility::opacity() const
{
    return valueOf(m_opacity);
}

double OndrelAnimatedCollapseVisibility::sizeFactor() const
{
    return std::max(0.0, valueOf(m_size));
}

int OndrelAnimatedCollapseVisibility::runs() const
{
    return m_driver ? m_driver->runs() : 0;
}

void OndrelAnimatedCollapseVisibility::setConstant(double value)
{
    m_opacity = Tween{.from = value, .to = value};
    m_size = Tween{.from = value, .to = value};
}

void OndrelAnimatedCollapseVisibility::setVisibleParam(bool visible)
{
    Params next = m_params;
    next.visible = visible;
    setParams(next);
}

void OndrelAnimatedCollapseVisibility::setParams(Params params)
{
    const bool changed = params.visible != m_params.visible;
    m_params = params;
    if (!changed) {
        return;
    }
    if (!params.visible && params.hideInstantly) {
        cancelAnimation();
        setConstant(0.0);
        settleClosed();
    } else if (params.visible && params.showInstantly) {
        cancelAnimation();
        mount();
        setConstant(1.0);
        apply();
    } else {
        animate();
    }
}

void OndrelAnimatedCollapseVisibility::animate()
{
    const quint64 generation = ++m_generation;
    if (!m_driver) {
        m_driver = std::make_unique<ui::AnimationDriver>(this);
        m_driver->addListener([this] { apply(); });
        m_driver->addStatusListener([this](ui::AnimationDriver::Status status) {
            if (status == ui::AnimationDriver::Status::completed && !m_params.visible) {
                settleClosed();
            }
        });
    }
    const double opacityNow = opacity();
    const double sizeNow = valueOf(m_size);
    m_driver->stop();
    const bool showing = m_params.visible;
    // Showing grows, then fades in; hiding fades out, then shrinks.
    m_size = Tween{.from = sizeNow,
                   .to = showing ? 1.0 : 0.0,
                   .begin = showing ? 0.0 : 0.5,
                   .end = showing ? 0.5 : 1.0};
    m_opacity = Tween{.from = opacityNow,
                      .to = showing ? 1.0 : 0.0,
                      .begin = showing ? 0.5 : 0.0,
                      .end = showing ? 1.0 : 0.5};
    m_driver->setValue(0.0);
    if (!showing) {
        m_driver->setDuration(m_params.duration);
        m_driver->forward();
        return;
    }
    mount();
    // The child is laid out in the next frame; it grows after that, unless a newer request came.
    auto alive = ui::alive(this);
    ui::Scope::require<ui::FrameScheduler>(this).addPostFrameCallback(
        this, [this, alive, generation] {
            if (!alive || generation != m_generation) {
                return;
            }
            m_driver->setDuration(m_params.duration);
            m_driver->forward();
        });
}

void OndrelAnimatedCollapseVisibility::cancelAnimation()
{
    ++m_generation;
    if (m_driver) {
        m_driver->stop();
    }
}

void OndrelAnimatedCollapseVisibility::settleClosed()
{
    m_mounted = false;
    if (!m_child.isNull()) {
        delete m_child;
    }
    m_holder->hide();
    apply();
}

void OndrelAnimatedCollapseVisibility::mount()
{
    if (m_mounted) {
        return;
    }
    m_mounted = true;
    if (m_child.isNull() && m_builder) {
        m_child = m_builder(m_holder);
        if (m_child != nullptr) {
            m_holder->layout()->addWidget(m_child);
        }
    }
    m_holder->show();
    apply();
}

QSize OndrelAnimatedCollapseVisibility::sizeHint() const
{
    if (!m_mounted) {
        return QSize(0, 0);
    }
    QSize natural = naturalSize(m_holder, width());
    if (m_params.fadeOnly) {
        return natural;
    }
    const double factor = sizeFactor();
    if (m_params.axis == Qt::Vertical) {
        natural.setHeight(static_cast<int>(std::lround(natural.height() * factor)));
    } else {
        natural.setWidth(static_cast<int>(std::lround(natural.width() * factor)));
    }
    return natural;
}

QSize OndrelAnimatedCollapseVisibility::minimumSizeHint() const
{
    return sizeHint();
}

void OndrelAnimatedCollapseVisibility::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void OndrelAnimatedCollapseVisibility::place()
{
    if (!m_mounted) {
        return;
    }
    const QSize natural = naturalSize(m_holder, width());
    QRect box = rect();
    if (m_params.fadeOnly) {
        m_holder->setGeometry(box);
        return;
    }
    // The child keeps its own extent along the axis and is anchored at `alignment` in the box.
    if (m_params.axis == Qt::Vertical) {
        const int h = natural.height();
        int y = (box.height() - h) / 2;
        if (m_params.alignment & Qt::AlignTop) {
            y = 0;
        } else if (m_params.alignment & Qt::AlignBottom) {
            y = box.height() - h;
        }
        m_holder->setGeometry(0, y, box.width(), h);
    } else {
        const int w = natural.width();
        int x = (box.width() - w) / 2;
        if (m_params.alignment & Qt::AlignLeft) {
            x = 0;
        } else if (m_params.alignment & Qt::AlignRight) {
            x = box.width() - w;
        }
        m_holder->setGeometry(x, 0, w, box.height());
    }
}

void OndrelAnimatedCollapseVisibility::apply()
{
    applyOpacity(m_holder, m_effect, opacity());
    updateGeometry();
    place();
}

OndrelAnimatedCollapseVisibility2::OndrelAnimatedCollapseVisibility2(
    QWidget* parent, bool visible, Builder child, std::chrono::milliseconds duration)
    : QWidget(parent), m_visible(visible), m_builder(std::move(child)), m_clip(new QWidget(this)),
      m_holder(holderOf(m_clip)),
      m_sizeController(std::make_unique<ui::AnimationDriver>(this, duration)),
      m_opacityController(std::make_unique<ui::AnimationDriver>(
          this, duration, std::chrono::milliseconds(duration.count() / 3)))
{
    for (ui::AnimationDriver* driver : {m_sizeController.get(), m_opacityController.get()}) {
        driver->addListener([this] { apply(); });
        driver->addStatusListener([this](ui::AnimationDriver::Status) { onStatus(); });
    }
    m_clip->hide();
    if (m_visible) {
        animateOpen();
    }
    apply();
}

OndrelAnimatedCollapseVisibility2::~OndrelAnimatedCollapseVisibility2() = default;

double OndrelAnimatedCollapseVisibility2::opacity() const
{
    return ui::Curves::easeInOut().valueForProgress(m_opacityController->value());
}

double OndrelAnimatedCollapseVisibility2::sizeFactor() const
{
    return std::max(0.0, ui::Curves::easeInOut().valueForProgress(m_sizeController->value()));
}

void OndrelAnimatedCollapseVisibility2::setVisibleParam(bool visible)
{
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    if (visible) {
        animateOpen();
    } else {
        animateClose();
    }
}

void OndrelAnimatedCollapseVisibility2::animateOpen()
{
    if (!m_mounted) {
        m_mounted = true;
        if (m_child.isNull() && m_builder) {
            m_child = m_builder(m_holder);
            if (m_child != nullptr) {
                m_holder->layout()->addWidget(m_child);
            }
        }
        m_clip->show();
    }
    m_sizeController->forward();
    m_opacityController->forward();
}

void OndrelAnimatedCollapseVisibility2::animateClose()
{
    m_sizeController->reverse();
    m_opacityController->reverse();
}

void OndrelAnimatedCollapseVisibility2::onStatus()
{
    if (!m_visible && m_mounted && m_sizeController->value() <= 0.0 &&
        m_opacityController->value() <= 0.0) {
        m_mounted = false;
        if (!m_child.isNull()) {
            delete m_child;
        }
        m_clip->hide();
        apply();
    }
}

QSize OndrelAnimatedCollapseVisibility2::sizeHint() const
{
    if (!m_mounted) {
        return QSize(0, 0);
    }
    QSize natural = naturalSize(m_holder, width());
    const double factor = sizeFactor();
    natural.setHeight(static_cast<int>(std::lround(natural.height() * factor * factor)));
    return natural;
}

QSize OndrelAnimatedCollapseVisibility2::minimumSizeHint() const
{
    return sizeHint();
}

void OndrelAnimatedCollapseVisibility2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void OndrelAnimatedCollapseVisibility2::place()
{
    if (!m_mounted) {
        return;
    }
    const int full = naturalSize(m_holder, width()).height();
    const int shown = static_cast<int>(std::lround(full * sizeFactor()));
    m_clip->setGeometry(0, (height() - shown) / 2, width(), shown);
    m_holder->setGeometry(0, (shown - full) / 2, width(), full);
}

void OndrelAnimatedCollapseVisibility2::apply()
{
    applyOpacity(m_holder, m_effect, opacity());
    updateGeometry();
    place();
}

} // namespace ondrel
