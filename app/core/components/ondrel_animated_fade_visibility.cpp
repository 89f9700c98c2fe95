#include "app/core/components/ondrel_animated_fade_visibility.h"

#include "app/core/presentation/widget/bare_layout.h"
#include "platform/ui/motion/curves.h"
#include "platform/ui/motion/gated_animation.h"

#include <QGraphicsOpacityEffect>

namespace ondrel {

namespace {} // namespace

OndrelAnimatedFadeVisibility::OndrelAnimatedFadeVisibility(QWidget* parent, Params params,
                                                           Builder child)
    : QWidget(parent), m_params(params), m_builder(std::move(child)), m_content(new QWidget(this))
{
    bareLayout(this)->addWidget(m_content);
    bareLayout(m_content);
    if (m_params.visible || !m_params.removeWhenHidden) {
        build();
    }
    apply();
}

OndrelAnimatedFadeVisibility::~OndrelAnimatedFadeVisibility() = default;

void OndrelAnimatedFadeVisibility::build()
{
    if (m_child.isNull() && m_builder) {
        m_child = m_builder(m_content);
        if (m_child != nullptr) {
            m_content->layout()->addWidget(m_child);
        }
    }
}

double OndrelAnimatedFadeVisibility::opacity() const
{
    if (!m_driver) {
        return m_params.visible ? m_params.visibleOpacity : m_params.hiddenOpacity;
    }
    return m_from + (m_to - m_from) * ui::Curves::interval(m_driver->value(), m_begin, m_end,
                                                           ui::Curves::easeInOut());
}

void OndrelAnimatedFadeVisibility::setVisibleParam(bool visible)
{
    Params next = m_params;
    next.visible = visible;
    setParams(next);
}

void OndrelAnimatedFadeVisibility::setParams(Params params)
{
    const Params old = m_params;
    m_params = params;
    if (old.visible == params.visible && old.hiddenOpacity == params.hiddenOpacity &&
        old.visibleOpacity == params.visibleOpacity && old.intervalEnd == params.intervalEnd) {
        return;
    }
    const double start =
        m_driver ? (m_from + (m_to - m_from) * ui::Curves::interval(m_driver->value(), m_begin,
                                                                    m_end, ui::Curves::easeInOut()))
                 : (old.visible ? old.visibleOpacity : old.hiddenOpacity);
    if (params.removeWhenHidden) {
        if (params.visible) {
            build();
        } else if (!m_child.isNull()) {
            delete m_child;
        }
    }
    animate(start);
}

void OndrelAnimatedFadeVisibility::animate(double start)
{
    if (!m_driver) {
        m_driver = std::make_unique<ui::AnimationDriver>(this);
        m_driver->addListener([this] { apply(); });
    }
    m_driver->stop();
    m_begin = m_params.intervalStart;
    m_end = m_params.intervalEnd;
    m_from = start;
    m_to = m_params.visible ? m_params.visibleOpacity : m_params.hiddenOpacity;
    m_driver->setDuration(m_params.duration);
    m_driver->forwardFromStart();
    apply();
}

void OndrelAnimatedFadeVisibility::apply()
{
    const double value = opacity();
    if (value >= 1.0) {
        if (m_effect != nullptr) {
            m_content->setGraphicsEffect(nullptr); // deletes it
            m_effect = nullptr;
        }
    } else {
        if (m_effect == nullptr) {
            m_effect = new QGraphicsOpacityEffect(m_content);
            m_content->setGraphicsEffect(m_effect);
        }
        m_effect->setOpacity(value);
    }
    // Hidden, the child lets every press through to what lies beneath, however visible it is.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, !m_params.visible);
    m_content->setVisible(m_params.visible || !m_params.removeWhenHidden);
}

} // namespace ondrel
