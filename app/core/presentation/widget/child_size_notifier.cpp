#include "app/core/presentation/widget/child_size_notifier.h"

#include "platform/ui/frame_scheduler.h"
#include "platform/ui/scope.h"

#include <QVBoxLayout>

namespace ondrel {

ChildSizeNotifier::ChildSizeNotifier(QWidget* parent, Builder builder, QWidget* child)
    : QWidget(parent), m_builder(std::move(builder)), m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child != nullptr) {
        layout->addWidget(m_child);
    }
    if (m_builder) {
        m_builder(m_size, m_child);
    }
    rebuild();
}

void ChildSizeNotifier::rebuild()
{
    if (m_measurePending) {
        return;
    }
    m_measurePending = true;
    ui::Scope::require<ui::FrameScheduler>(this).addPostFrameCallback(this, [this] {
        m_measurePending = false;
        store(QSizeF(size()));
    });
}

void ChildSizeNotifier::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void ChildSizeNotifier::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void ChildSizeNotifier::store(QSizeF size)
{
    if (size == m_size) {
        return;
    }
    m_size = size;
    if (m_builder) {
        m_builder(m_size, m_child);
    }
}

} // namespace ondrel
