#include "app/core/presentation/widget/painted_ticker_mode.h"

#include "app/core/presentation/widget/bare_layout.h"
#include "platform/ui/motion/animation_scope.h"
#include "platform/ui/scope.h"

#include <memory>

namespace ondrel {

namespace {

// Marks a gate for the pieces below it; carries nothing.
struct PaintedTickerScope
{
};

} // namespace

PaintedTickerMode::PaintedTickerMode(QWidget* parent, Builder child)
    : QWidget(parent), m_signal(this, [this](bool painted) { onPaintedChanged(painted); })
{
    ui::Scope::provide<PaintedTickerScope>(this, std::make_shared<PaintedTickerScope>());
    ui::AnimationScope::set(this, true);
    auto* layout = bareLayout(this);
    if (child) {
        m_child = child(this);
        if (m_child != nullptr) {
            layout->addWidget(m_child);
        }
    }
}

PaintedTickerMode::~PaintedTickerMode() = default;

bool PaintedTickerMode::isGatedAbove(const QWidget* from)
{
    return ui::Scope::providedAbove<PaintedTickerScope>(from);
}

void PaintedTickerMode::onPaintedChanged(bool painted)
{
    if (painted == m_painted) {
        return;
    }
    m_painted = painted;
    ui::AnimationScope::set(this, painted);
}

RebuildBoundary::RebuildBoundary(QWidget* parent, QWidget* child) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = bareLayout(this);
    if (child != nullptr) {
        child->setParent(this);
        layout->addWidget(child);
    }
}

} // namespace ondrel
