#include "platform/telemetry/recording_crash_reporter.h"

namespace ondrel::telemetry {

RecordingCrashReporter::RecordingCrashReporter(const Clock& clock) : CrashReporterBase(clock) {}

void RecordingCrashReporter::addBreadcrumb(const QString& message, CrashLevel level)
{
    CrashReporterBase::addBreadcrumb(message, level);
    std::lock_guard lock(m_recordMutex);
    m_breadcrumbs.append(Breadcrumb{message, level, nowMs()});
}

void RecordingCrashReporter::setTransaction(const QString& name)
{
    CrashReporterBase::setTransaction(name);
    std::lock_guard lock(m_recordMutex);
    m_transactions.append(name);
}

QList<Breadcrumb> RecordingCrashReporter::breadcrumbs() const
{
    std::lock_guard lock(m_recordMutex);
    return m_breadcrumbs;
}

QStringList RecordingCrashReporter::transactions() const
{
    std::lock_guard lock(m_recordMutex);
    return m_transactions;
}

QList<CrashEvent> RecordingCrashReporter::events() const
{
    std::lock_guard lock(m_recordMutex);
    return m_events;
}

void RecordingCrashReporter::clear()
{
    std::lock_guard lock(m_recordMutex);
    m_breadcrumbs.clear();
    m_transactions.clear();
    m_events.clear();
}

void RecordingCrashReporter::deliver(const CrashEvent& event)
{
    std::lock_guard lock(m_recordMutex);
    m_events.append(event);
}

} // namespace ondrel::telemetry
