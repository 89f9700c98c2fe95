#pragma once

#include "platform/telemetry/crash_event.h"

#include <QString>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ondrel {
class Clock;
}

namespace ondrel::telemetry {

// The crash-report client: breadcrumbs, the current transaction name, and captured events. Calls
// never fail towards the caller and never block it.
class CrashReporter
{
public:
    // Runs on every event just before it is kept or sent: answers the event to keep (possibly
    // changed) or nothing to drop it.
    using BeforeSend = std::function<std::optional<CrashEvent>(CrashEvent)>;

    virtual ~CrashReporter() = default;

    virtual void addBreadcrumb(const QString& message, CrashLevel level) = 0;
    virtual void setTransaction(const QString& name) = 0;
    // A message event at `level`.
    virtual void captureMessage(const QString& message, CrashLevel level,
                                const CrashContexts& contexts = {}) = 0;
    // An exception event; `thrownError` is the error object for the before-send filter.
    virtual void captureException(const ExceptionInfo& exception, std::any thrownError,
                                  const CrashContexts& contexts = {}) = 0;
    virtual void setBeforeSend(BeforeSend filter) = 0;
};

// The scope every implementation keeps: the last breadcrumbs, the transaction and the filter.
// Implementations supply only `deliver`.
class CrashReporterBase : public CrashReporter
{
public:
    static constexpr int kMaxBreadcrumbs = 100;

    explicit CrashReporterBase(const Clock& clock);

    void addBreadcrumb(const QString& message, CrashLevel level) override;
    void setTransaction(const QString& name) override;
    void captureMessage(const QString& message, CrashLevel level,
                        const CrashContexts& contexts = {}) override;
    void captureException(const ExceptionInfo& exception, std::any thrownError,
                          const CrashContexts& contexts = {}) override;
    void setBeforeSend(BeforeSend filter) override;

    QString transaction() const;

protected:
    // An event that passed the filter.
    virtual void deliver(const CrashEvent& event) = 0;
    qint64 nowMs() const;

private:
    void capture(CrashEvent event);

    const Clock& m_clock;
    mutable std::mutex m_mutex;
    std::deque<Breadcrumb> m_breadcrumbs;
    QString m_transaction;
    BeforeSend m_beforeSend;
};

} // namespace ondrel::telemetry
