#pragma once

#include "domain/core/result.h"
#include "platform/async/completer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelLogger;

// One background job of the outgoing queue ("start", "handoff", "upload", "housekeeping"): runs
// its body at most once at a time and folds every request made during a run into exactly one
// rerun. The handle a kick answers never fails; it completes when the run that covers the request
// has finished. A failing body is logged ("Send queue round failed", context "role") and the job
// stays usable. Event loop only; the owner keeps the job alive while runs are under way.
class SendQueueJob : public std::enable_shared_from_this<SendQueueJob>
{
public:
    // A failure is the answered error, or an exception a collaborator let through.
    using Body = std::function<QCoro::Task<VoidResult>()>;

    SendQueueJob(QString role, Body body, std::shared_ptr<OndrelLogger> logger,
                 std::function<void()> onActivity);

    // Starts a run, or asks for the one rerun.
    Completer<void> kick();
    // A run is under way or a rerun is asked for.
    bool isBusy() const { return m_current.has_value() || m_rerun.has_value(); }
    const QString& role() const { return m_role; }
    // The run that covers everything asked so far (the rerun when one is asked for), or none when
    // the job is idle; waiting on it never starts a run.
    std::optional<Completer<void>> running() const { return m_rerun ? m_rerun : m_current; }

private:
    Completer<void> startRun();
    static QCoro::Task<void> run(std::shared_ptr<SendQueueJob> self, Completer<void> done);
    void finished();

    QString m_role;
    Body m_body;
    std::shared_ptr<OndrelLogger> m_log;
    std::function<void()> m_onActivity;
    std::optional<Completer<void>> m_current;
    std::optional<Completer<void>> m_rerun;
};

} // namespace ondrel
