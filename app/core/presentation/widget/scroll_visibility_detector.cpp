#include "app/core/presentation/widget/scroll_visibility_detector.h"

#include "app/core/presentation/widget/bare_layout.h"
#include "platform/ui/alive.h"
#include "platform/ui/frame_scheduler.h"
#include "platform/ui/scope.h"

namespace ondrel {

ScrollVisibilityDetector::ScrollVisibilityDetector(QWidget* parent, QString id,
                                                   std::function<void(const QString&)> onVisible,
                                                   QWidget* child)
    : QWidget(parent), m_id(std::move(id)), m_onVisible(std::move(onVisible))
{
    setObjectName(QStringLiteral("visibility-") + m_id);
    auto* layout = bareLayout(this);
    if (child != nullptr) {
        child->setParent(this);
        layout->addWidget(child);
    }
    auto alive = ui::alive(this);
    ui::Scope::require<ui::FrameScheduler>(this).addPostFrameCallback(this, [this, alive] {
        if (alive) {
            report();
        }
    });
}

void ScrollVisibilityDetector::report()
{
    if (m_reported) {
        return;
    }
    m_reported = true;
    if (m_onVisible) {
        auto onVisible = m_onVisible;
        onVisible(m_id);
    }
}

} // namespace ondrel
