#include "platform/telemetry/crash_reporter.h"

#include "platform/async/clock.h"

#include <QUuid>

namespace ondrel::telemetry {

CrashReporterBase::CrashReporterBase(const Clock& clock) : m_clock(clock) {}

qint64 CrashReporterBase::nowMs() const
{
    return m_clock.epochMilliseconds();
}

void CrashReporterBase::addBreadcrumb(const QString& message, CrashLevel level)
{
    std::lock_guard lock(m_mutex);
    m_breadcrumbs.push_back(Breadcrumb{message, level, nowMs()});
    while (m_breadcrumbs.size() > static_cast<std::size_t>(kMaxBreadcrumbs)) {
        m_breadcrumbs.pop_front();
    }
}

void CrashReporterBase::setTransaction(const QString& name)
{
    std::lock_guard lock(m_mutex);
    m_transaction = name;
}

QString CrashReporterBase::transaction() const
{
    std::lock_guard lock(m_mutex);
    return m_transaction;
}

void CrashReporterBase::setBeforeSend(BeforeSend filter)
{
    std::lock_guard lock(m_mutex);
    m_beforeSend = std::move(filter);
}

void CrashReporterBase::captureMessage(const QString& message, CrashLevel level,
                                       const CrashContexts& contexts)
{
    CrashEvent event;
    event.level = level;
    event.message = message;
    event.contexts = contexts;
    capture(std::move(event));
}

void CrashReporterBase::captureException(const ExceptionInfo& exception, std::any thrownError,
                                         const CrashContexts& contexts)
{
    CrashEvent event;
    event.level = CrashLevel::error;
    event.exception = exception;
    event.thrownError = std::move(thrownError);
    event.contexts = contexts;
    capture(std::move(event));
}

void CrashReporterBase::capture(CrashEvent event)
{
    BeforeSend filter;
    {
        std::lock_guard lock(m_mutex);
        event.eventId = QUuid::createUuid().toString(QUuid::Id128);
        event.timestampMs = nowMs();
        event.transaction = m_transaction;
        event.breadcrumbs = QList<Breadcrumb>(m_breadcrumbs.begin(), m_breadcrumbs.end());
        filter = m_beforeSend;
    }
    if (filter) {
        std::optional<CrashEvent> kept = filter(std::move(event));
        if (!kept) {
            return;
        }
        deliver(*kept);
        return;
    }
    deliver(event);
}

} // namespace ondrel::telemetry
