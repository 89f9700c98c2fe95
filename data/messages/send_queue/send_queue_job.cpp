#include "data/messages/send_queue/send_queue_job.h"

#include "domain/core/ondrel_logger.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

// Resumes the caller on a later turn of the loop, so a run never starts inside the kick.
Completer<void> nextLoopTurn()
{
    Completer<void> turn;
    detail::LoopPoster::current().post([turn]() mutable { turn.complete(); });
    return turn;
}

QCoro::Task<void> forward(Completer<void> from, Completer<void> to)
{
    co_await from.future();
    to.complete();
}

} // namespace

SendQueueJob::SendQueueJob(QString role, Body body, std::shared_ptr<OndrelLogger> logger,
                           std::function<void()> onActivity)
    : m_role(std::move(role)), m_body(std::move(body)), m_log(std::move(logger)),
      m_onActivity(std::move(onActivity))
{}

Completer<void> SendQueueJob::kick()
{
    if (!m_current) {
        return startRun();
    }
    if (!m_rerun) {
        m_rerun.emplace();
    }
    return *m_rerun;
}

Completer<void> SendQueueJob::startRun()
{
    Completer<void> done;
    m_current = done;
    runDetached(run(shared_from_this(), done), QStringLiteral("send queue job"));
    if (m_onActivity) {
        m_onActivity();
    }
    return done;
}

QCoro::Task<void> SendQueueJob::run(std::shared_ptr<SendQueueJob> self, Completer<void> done)
{
    Completer<void> turn = nextLoopTurn();
    co_await turn.future();
    std::optional<LoggedError> failure;
    try {
        if (VoidResult failed = co_await self->m_body()) {
            failure = LoggedError(*failed);
        }
    } catch (...) {
        failure = LoggedError(causeFromCurrentException());
    }
    if (failure && self->m_log) {
        self->m_log->e(QStringLiteral("Send queue round failed"),
                       {.cause = *failure, .context = {{QStringLiteral("role"), self->m_role}}});
    }
    self->finished();
    done.complete();
}

void SendQueueJob::finished()
{
    m_current.reset();
    std::optional<Completer<void>> rerun = std::move(m_rerun);
    m_rerun.reset();
    if (!rerun) {
        if (m_onActivity) {
            m_onActivity();
        }
        return;
    }
    Completer<void> next = startRun();
    // The rerun's callers are answered when the new run ends.
    runDetached(forward(next, *rerun), QStringLiteral("send queue rerun"));
}

} // namespace ondrel
