#pragma once

#include "data/attachments/previews/preview_job.h"
#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QProcess;

namespace ondrel {

// What a preview job came to: the picture (none when the source was no picture), or the failure.
using PreviewJobOutcome = Result<std::optional<PreviewJobResult>>;

// Runs preview jobs in the preview helper program (worker/), one at a time, in arrival order. One
// long-lived helper serves the jobs; a job that runs past its limit, or a helper that dies, costs
// only that helper: it is killed, the job fails, and the next job starts a fresh one. When the
// helper cannot be started, the jobs of the next back-off period each run in a helper of their
// own that ends with the job. An idle helper is stopped.
//
// All bookkeeping runs on the event loop of the thread that made the worker; the helper's
// messages and its exit arrive there as Qt signals. Everything from a helper that was already
// discarded is ignored (each helper is tied to its own channel object and a generation).
class PreviewIsolateWorker
{
public:
    struct Durations
    {
        std::chrono::milliseconds jobTimeout{std::chrono::seconds(30)};
        std::chrono::milliseconds idleShutdown{std::chrono::seconds(30)};
        std::chrono::milliseconds startBackOff{std::chrono::seconds(30)};
        std::chrono::milliseconds perCallTimeout{std::chrono::seconds(30)};
    };
    struct Deps
    {
        // The helper program's path.
        QString program;
        // Arguments of the long-lived helper and of the per-call helpers ("--once" is added).
        QStringList arguments = {};
        QStringList perCallArguments = {};
        Durations durations = {};
    };

    PreviewIsolateWorker(Deps deps, Clock& clock);
    ~PreviewIsolateWorker();
    PreviewIsolateWorker(const PreviewIsolateWorker&) = delete;
    PreviewIsolateWorker& operator=(const PreviewIsolateWorker&) = delete;

    // Queues a job; answers when it is over. Failures: "Preview job <id> failed: <text>",
    // "Preview job <id> timed out after 30s", "Preview worker isolate exited while running job
    // <id>".
    QCoro::Task<PreviewJobOutcome> run(PreviewJobKind kind, QByteArray source);

    // The helper's path beside the application module: `folder` joined with the program name.
    static QString programIn(const QString& folder);

    // For tests: the long-lived helper's process id (0 when there is none), how many starts were
    // begun, and the jobs not yet over.
    qint64 workerProcessId() const;
    int startCount() const { return m_startCount; }
    int pendingJobs() const;

private:
    struct Job
    {
        PreviewJobRecord record;
        Completer<PreviewJobOutcome> done;
    };
    struct Channel;

    void pump();
    void start();
    void onStartFailed(const std::shared_ptr<Channel>& channel, const QString& why);
    void onReadable(const std::shared_ptr<Channel>& channel);
    void onMessage(const std::shared_ptr<Channel>& channel, const QByteArray& payload);
    void onExit(const std::shared_ptr<Channel>& channel, const QString& how);
    void completeJob(const PreviewReplyRecord& reply);
    void onJobTimeout(qint64 jobId);
    void clearIsolate();
    void scheduleIdleShutdown();
    void shutdown();
    void runOnPerCallIsolate(std::shared_ptr<Job> job);
    void finishPerCall(const std::shared_ptr<Job>& job, PreviewJobOutcome outcome);
    bool inBackOff() const;
    static void settle(Job& job, const PreviewReplyRecord& reply);
    std::shared_ptr<Channel> makeChannel(const QStringList& arguments);
    void retire(const std::shared_ptr<Channel>& channel);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::shared_ptr<Job> m_active;
    Timer m_activeTimer;
    // Set while a per-call job runs: its helper, its job and its limit.
    bool m_pumping = false;
    std::shared_ptr<Channel> m_perCallChannel;
    std::shared_ptr<Job> m_perCallJob;
    Timer m_perCallTimer;
    // The long-lived helper: starting while `ready` is false.
    std::shared_ptr<Channel> m_channel;
    Timer m_idleTimer;
    std::optional<std::chrono::microseconds> m_lastFailedStart;
    quint64 m_generation = 0;
    qint64 m_nextId = 0;
    int m_startCount = 0;
    // Owns the processes of discarded helpers until they have ended.
    std::unique_ptr<QObject> m_graveyard;
};

} // namespace ondrel
