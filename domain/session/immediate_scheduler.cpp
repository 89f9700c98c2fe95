#include "domain/session/immediate_scheduler.h"

#include <QMetaObject>
#include <QObject>

namespace ondrel {

ImmediateScheduler::ImmediateScheduler() : m_anchor(std::make_unique<QObject>()) {}

ImmediateScheduler::~ImmediateScheduler() = default;

void ImmediateScheduler::onRequest(std::function<void()> flush)
{
    if (m_scheduled) {
        return;
    }
    m_scheduled = true;
    const std::uint64_t generation = m_generation;
    QMetaObject::invokeMethod(
        m_anchor.get(),
        [this, generation, flush = std::move(flush)] {
            if (generation != m_generation) {
                return;
            }
            m_scheduled = false;
            flush();
        },
        Qt::QueuedConnection);
}

void ImmediateScheduler::cancel()
{
    m_scheduled = false;
    ++m_generation;
}

} // namespace ondrel
