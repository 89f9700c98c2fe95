#pragma once

#include "platform/telemetry/crash_reporter.h"

#include <QList>
#include <QStringList>

namespace ondrel::telemetry {

// A crash reporter for tests: keeps every call so a test can assert what would have been
// reported. Events still pass the before-send filter; `events()` holds those that passed.
class RecordingCrashReporter final : public CrashReporterBase
{
public:
    explicit RecordingCrashReporter(const Clock& clock);

    void addBreadcrumb(const QString& message, CrashLevel level) override;
    void setTransaction(const QString& name) override;

    // Every breadcrumb ever added, in order (not cut to the scope's limit).
    QList<Breadcrumb> breadcrumbs() const;
    QStringList transactions() const;
    QList<CrashEvent> events() const;
    void clear();

private:
    void deliver(const CrashEvent& event) override;

    mutable std::mutex m_recordMutex;
    QList<Breadcrumb> m_breadcrumbs;
    QStringList m_transactions;
    QList<CrashEvent> m_events;
};

} // namespace ondrel::telemetry
