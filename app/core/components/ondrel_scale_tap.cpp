#include "app/core/components/ondrel_scale_tap.h"

#include "app/core/components/curve_spring.h"
#include "app/core/components/ondrel_animated_fade_visibility.h"
#include "app/core/presentation/widget/bare_layout.h"
#include "platform/async/clock.h"
#include "platform/ui/input/tap_recognizer.h"
#include "platform/ui/lerp.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/gated_animation.h"
#include "platform/ui/motion/scale_effect.h"
#include "platform/ui/scope.h"
#include "platform/ui/services/feedback.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ondrel {

namespace {

constexpr std::chrono::milliseconds kDefaultDuration{300};
constexpr double kDefaultMinScale = 0.99;

bool isTransparentConstant(const QColor& color)
{
    return color.rgba() == 0;
}

// Installs `effect` on `on` while the value differs from rest, and takes it off at rest.
void showScale(QWidget* on, QPointer<ui::ScaleEffect>& effect, QPointF origin, double scale,
               double opacity, bool animating)
{
    if (scale == 1.0 && opacity == 1.0 && !animating) {
        if (!effect.isNull()) {
            on->setGraphicsEffect(nullptr);
        }
        return;
    }
    if (effect.isNull()) {
        effect = new ui::ScaleEffect(on);
        on->setGraphicsEffect(effect);
    }
    effect->setOrigin(origin);
    effect->setScale(scale);
    effect->setOpacity(opacity);
}

} // namespace

OndrelScaleTapInfo& OndrelScaleTapInfo::defaultInfo()
{
    static OndrelScaleTapInfo info;
    return info;
}

// The background layer: the current colour, the border and the corner radius.
class OndrelScaleTap::Box final : public QWidget
{
public:
    Box(QWidget* parent, OndrelScaleTap& owner) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const Params& p = m_owner.m_params;
        const QColor fill = m_owner.currentColor();
        if (fill.alpha() == 0 && !p.border) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double inset = p.border ? p.border->width / 2.0 : 0.0;
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        QPainterPath path;
        if (p.shape == Shape::circle) {
            path.addEllipse(box);
        } else if (p.borderRadius) {
            path.addRoundedRect(box, *p.borderRadius, *p.borderRadius);
        } else {
            path.addRect(box);
        }
        painter.fillPath(path, fill);
        if (p.border) {
            painter.strokePath(path, QPen(p.border->color, p.border->width));
        }
    }

private:
    OndrelScaleTap& m_owner;
};

OndrelScaleTap::OndrelScaleTap(QWidget* parent, Params params, Builder child)
    : QWidget(parent), m_params(std::move(params)), m_scaled(new QWidget(this))
{
    bareLayout(this)->addWidget(m_scaled);
    m_fade = new OndrelAnimatedFadeVisibility(
        m_scaled,
        OndrelAnimatedFadeVisibility::Params{.visible = m_params.enabled, .hiddenOpacity = 0.5},
        [this, child](QWidget* fadeParent) {
            m_box = new Box(fadeParent, *this);
            bareLayout(m_box);
            if (child) {
                m_child = child(m_box);
                if (m_child != nullptr) {
                    m_box->layout()->addWidget(m_child);
                }
            }
            return m_box.data();
        });
    bareLayout(m_scaled)->addWidget(m_fade);

    ui::TapRecognizer::Callbacks callbacks{
        .onTapDown =
            [this](QPointF) {
                if (m_params.enabled && shouldAnimate()) {
                    onTapDown();
                }
            },
        .onTapUp = [this] { onTapUp(); },
        .onTapCancel = [this] { onTapUp(); },
        .onTap =
            [this] {
                if (m_params.onPressed && m_params.enabled) {
                    runAction(m_params.onPressed);
                }
            },
    };
    m_taps = std::make_unique<ui::TapRecognizer>(this, ui::Scope::require<Clock>(this),
                                                 std::move(callbacks));
    applyParams();
}

OndrelScaleTap::~OndrelScaleTap()
{
    releaseLockIfHeld();
}

QColor OndrelScaleTap::colorOf(const Params& params)
{
    if (params.color && !isTransparentConstant(*params.color)) {
        return *params.color;
    }
    if (params.pressedColor) {
        QColor hue = *params.pressedColor;
        hue.setAlpha(0);
        return hue;
    }
    return QColor(Qt::transparent);
}

QColor OndrelScaleTap::pressedColorNow() const
{
    if (m_params.pressedColor) {
        return *m_params.pressedColor;
    }
    if (m_params.color) {
        return *m_params.color;
    }
    return QColor(Qt::transparent);
}

bool OndrelScaleTap::shouldAnimate() const
{
    return m_params.onPressed != nullptr || m_params.onLongPress != nullptr;
}

double OndrelScaleTap::scale() const
{
    if (!m_hasTween) {
        return 1.0;
    }
    const double t = CurveSpring::curve().valueForProgress(m_driver->value());
    return std::max(0.0, m_scaleFrom + (m_scaleTo - m_scaleFrom) * t);
}

QColor OndrelScaleTap::currentColor() const
{
    if (!m_hasTween) {
        return colorOf(m_params);
    }
    return ui::lerp(m_colorFrom, m_colorTo, ui::Curves::ease().valueForProgress(m_driver->value()));
}

double OndrelScaleTap::contentOpacity() const
{
    return m_fade->opacity();
}

bool OndrelScaleTap::holdsPressLock() const
{
    const OndrelScaleTapInfo& info = OndrelScaleTapInfo::defaultInfo();
    return info.pressed && info.holder == this;
}

void OndrelScaleTap::anim(QColor target, std::chrono::milliseconds duration, double targetScale,
                          std::optional<QColor> idleColor)
{
    const double startScale = scale();
    const QColor startColor =
        m_hasTween ? currentColor() : (idleColor ? *idleColor : colorOf(m_params));
    if (!m_driver) {
        m_driver = std::make_unique<ui::AnimationDriver>(m_scaled);
        m_driver->addListener([this] { apply(); });
        m_driver->addStatusListener([this](ui::AnimationDriver::Status) { apply(); });
    }
    m_driver->stop();
    m_scaleFrom = startScale;
    m_scaleTo = targetScale;
    m_colorFrom = startColor;
    m_colorTo = target;
    m_hasTween = true;
    m_driver->setValue(0.0);
    m_driver->animateTo(1.0, duration);
}

void OndrelScaleTap::onTapDown()
{
    OndrelScaleTapInfo& info = OndrelScaleTapInfo::defaultInfo();
    if (!shouldAnimate() || info.pressed) {
        return;
    }
    info.pressed = true;
    info.holder = this;
    anim(pressedColorNow(), m_params.duration.value_or(kDefaultDuration),
         m_params.minScale.value_or(kDefaultMinScale));
}

void OndrelScaleTap::onTapUp()
{
    // Whichever piece holds it: a release anywhere frees the lock.
    OndrelScaleTapInfo& info = OndrelScaleTapInfo::defaultInfo();
    info.pressed = false;
    info.holder = nullptr;
    anim(colorOf(m_params), m_params.duration.value_or(kDefaultDuration), 1.0);
}

void OndrelScaleTap::runAction(const std::function<void()>& action)
{
    if (auto* feedback = ui::Scope::find<ui::Feedback>(this)) {
        feedback->haptic(ui::HapticKind::light);
        feedback->clickSound();
    }
    // The action may destroy this piece: run a copy.
    auto run = action;
    run();
}

void OndrelScaleTap::releaseLockIfHeld()
{
    OndrelScaleTapInfo& info = OndrelScaleTapInfo::defaultInfo();
    if (info.holder == this) {
        info.pressed = false;
        info.holder = nullptr;
    }
}

void OndrelScaleTap::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    releaseLockIfHeld();
}

void OndrelScaleTap::setParams(Params params)
{
    const QColor oldRest = colorOf(m_params);
    const bool sameColors =
        params.color == m_params.color && params.pressedColor == m_params.pressedColor;
    m_params = std::move(params);
    applyParams();
    if (sameColors || (!m_driver && !m_params.duration)) {
        // The new colours show at the next paint.
        if (m_box) {
            m_box->update();
        }
        return;
    }
    anim(colorOf(m_params), m_params.duration.value_or(std::chrono::milliseconds(0)), 1.0, oldRest);
}

void OndrelScaleTap::applyParams()
{
    layout()->setContentsMargins(m_params.margin);
    if (m_box) {
        m_box->layout()->setContentsMargins(m_params.padding);
        if (m_params.width) {
            m_box->setFixedWidth(*m_params.width);
        }
        if (m_params.height) {
            m_box->setFixedHeight(*m_params.height);
        }
    }
    m_fade->setVisibleParam(m_params.enabled);
    if ((m_params.enabled && m_params.onPressed) || m_params.onLongPress) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    if (m_params.onLongPress) {
        m_taps->callbacks().onLongPress = [this] {
            if (m_params.onLongPress) {
                runAction(m_params.onLongPress);
            }
        };
    } else {
        m_taps->callbacks().onLongPress = nullptr;
    }
}

void OndrelScaleTap::apply()
{
    showScale(m_scaled, m_effect, m_params.alignment, scale(), 1.0,
              m_driver && m_driver->isAnimating());
    if (m_box) {
        m_box->update();
    }
}

// Raw contact: any press, release or cancel on the piece, whatever becomes of it.
class ScaleTap::Contact final : public QObject
{
public:
    explicit Contact(ScaleTap& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_owner.animateTo(0.95, 0.9);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Hide:
        case QEvent::UngrabMouse:
            m_owner.animateTo(1.0, 1.0);
            break;
        default:
            break;
        }
        return false;
    }

private:
    ScaleTap& m_owner;
};

ScaleTap::ScaleTap(QWidget* parent, std::function<void()> onPressed, Builder child)
    : QWidget(parent), m_onPressed(std::move(onPressed)), m_content(new QWidget(this))
{
    bareLayout(this)->addWidget(m_content);
    bareLayout(m_content);
    if (child) {
        if (QWidget* built = child(m_content)) {
            m_content->layout()->addWidget(built);
        }
    }
    m_driver = std::make_unique<ui::AnimationDriver>(m_content, kDefaultDuration);
    m_driver->addListener([this] { apply(); });
    m_driver->addStatusListener([this](ui::AnimationDriver::Status) { apply(); });
    m_taps = std::make_unique<ui::TapRecognizer>(
        this, ui::Scope::require<Clock>(this), ui::TapRecognizer::Callbacks{.onTap = [this] {
            if (auto* feedback = ui::Scope::find<ui::Feedback>(this)) {
                feedback->clickSound();
            }
            auto run = m_onPressed;
            if (run) {
                run();
            }
        }});
    // Installed after the recogniser, so it sees every press first and never takes one.
    m_contact = std::make_unique<Contact>(*this);
    installEventFilter(m_contact.get());
}

ScaleTap::~ScaleTap() = default;

double ScaleTap::scale() const
{
    const double t = CurveSpring::curve().valueForProgress(m_driver->value());
    return std::max(0.0, m_scaleFrom + (m_scaleTo - m_scaleFrom) * t);
}

double ScaleTap::opacity() const
{
    const double t = ui::Curves::ease().valueForProgress(m_driver->value());
    return m_opacityFrom + (m_opacityTo - m_opacityFrom) * t;
}

void ScaleTap::animateTo(double targetScale, double targetOpacity)
{
    const double scaleNow = scale();
    const double opacityNow = opacity();
    m_driver->stop();
    m_scaleFrom = scaleNow;
    m_scaleTo = targetScale;
    m_opacityFrom = opacityNow;
    m_opacityTo = targetOpacity;
    m_driver->setValue(0.0);
    m_driver->animateTo(1.0, kDefaultDuration);
}

void ScaleTap::apply()
{
    showScale(m_content, m_effect, QPointF(0.5, 0.5), scale(), opacity(), m_driver->isAnimating());
}

} // namespace ondrel
