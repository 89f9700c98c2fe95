#include "data/attachments/previews/preview_isolate_worker.h"

#include "domain/core/logger_factory.h"

#include <QDir>
#include <QProcess>

namespace ondrel {

namespace {

// "30" for 30 s, "0.5" for 500 ms.
QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0);
}

OndrelError previewError(const QString& text, std::optional<QString> stackTrace = std::nullopt)
{
    return OndrelError{.message = text,
                       .type = OndrelErrorType::unknown,
                       .code = -1,
                       .cause = textCause(text),
                       .stackTrace = std::move(stackTrace)};
}

QString exitText(const QProcess& process)
{
    if (process.exitStatus() == QProcess::CrashExit) {
        return QStringLiteral("crashed (%1)").arg(process.errorString());
    }
    return QStringLiteral("exit code %1").arg(process.exitCode());
}

} // namespace

// One helper process and what its owner knows of it.
struct PreviewIsolateWorker::Channel
{
    std::unique_ptr<QProcess> process;
    // The context of every connection to the process: deleting it cuts them all at once.
    std::unique_ptr<QObject> context;
    PreviewFrameReader reader;
    // The hello has arrived.
    bool ready = false;
    bool perCall = false;
    // A per-call helper's job is settled.
    bool settled = false;
};

PreviewIsolateWorker::PreviewIsolateWorker(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(LoggerFactory::getLogger(QStringLiteral("PreviewIsolateWorker"))),
      m_graveyard(std::make_unique<QObject>())
{}

PreviewIsolateWorker::~PreviewIsolateWorker()
{
    m_idleTimer.cancel();
    m_activeTimer.cancel();
    m_perCallTimer.cancel();
    const OndrelError stopped = previewError(QStringLiteral("The preview worker was stopped"));
    if (m_active) {
        m_active->done.complete(std::unexpected(stopped));
    }
    if (m_perCallJob) {
        m_perCallJob->done.complete(std::unexpected(stopped));
    }
    for (const auto& job : m_queue) {
        job->done.complete(std::unexpected(stopped));
    }
    if (m_channel) {
        retire(m_channel);
    }
    if (m_perCallChannel) {
        retire(m_perCallChannel);
    }
    // Killed helpers are reaped here, so none outlives its owner.
    for (QProcess* process : m_graveyard->findChildren<QProcess*>()) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

QString PreviewIsolateWorker::programIn(const QString& folder)
{
#ifdef Q_OS_WIN
    return QDir(folder).filePath(QStringLiteral("ondrel_preview_worker.exe"));
#else
    return QDir(folder).filePath(QStringLiteral("ondrel_preview_worker"));
#endif
}

qint64 PreviewIsolateWorker::workerProcessId() const
{
    return m_channel && m_channel->ready ? m_channel->process->processId() : 0;
}

int PreviewIsolateWorker::pendingJobs() const
{
    return int(m_queue.size()) + (m_active ? 1 : 0) + (m_perCallJob ? 1 : 0);
}

QCoro::Task<PreviewJobOutcome> PreviewIsolateWorker::run(PreviewJobKind kind, QByteArray source)
{
    m_idleTimer.cancel();
    auto job = std::make_shared<Job>();
    job->record = PreviewJobRecord{
        .id = m_nextId++, .kind = kind, .maxLongEdge = 720, .source = std::move(source)};
    Completer<PreviewJobOutcome> done = job->done;
    m_queue.push_back(std::move(job));
    pump();
    co_return co_await done.future();
}

bool PreviewIsolateWorker::inBackOff() const
{
    return m_lastFailedStart &&
           m_clock.elapsed() - *m_lastFailedStart < m_deps.durations.startBackOff;
}

void PreviewIsolateWorker::pump()
{
    if (m_pumping || m_active) {
        return;
    }
    for (;;) {
        if (m_active || m_queue.empty()) {
            scheduleIdleShutdown();
            return;
        }
        if (m_channel && !m_channel->ready) {
            // A start is under way; its outcome pumps again.
            return;
        }
        if (!m_channel) {
            if (!inBackOff()) {
                start();
                return;
            }
            std::shared_ptr<Job> job = m_queue.front();
            m_queue.pop_front();
            runOnPerCallIsolate(std::move(job));
            return;
        }
        m_active = m_queue.front();
        m_queue.pop_front();
        const qint64 id = m_active->record.id;
        m_activeTimer =
            m_clock.singleShot(m_deps.durations.jobTimeout, [this, id] { onJobTimeout(id); });
        m_channel->process->write(encodePreviewJob(m_active->record));
    }
}

std::shared_ptr<PreviewIsolateWorker::Channel>
PreviewIsolateWorker::makeChannel(const QStringList& arguments)
{
    auto channel = std::make_shared<Channel>();
    channel->process = std::make_unique<QProcess>();
    channel->context = std::make_unique<QObject>();
    channel->process->setProgram(m_deps.program);
    channel->process->setArguments(arguments);
    // The helper's own messages (and a sanitizer's report) go where ours go.
    channel->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::weak_ptr<Channel> weak = channel;
    QProcess* process = channel->process.get();
    QObject::connect(process, &QProcess::readyReadStandardOutput, channel->context.get(),
                     [this, weak] {
                         if (auto strong = weak.lock()) {
                             onReadable(strong);
                         }
                     });
    QObject::connect(process, &QProcess::finished, channel->context.get(), [this, weak, process] {
        if (auto strong = weak.lock()) {
            onExit(strong, exitText(*process));
        }
    });
    QObject::connect(process, &QProcess::errorOccurred, channel->context.get(),
                     [this, weak, process](QProcess::ProcessError error) {
                         auto strong = weak.lock();
                         if (!strong) {
                             return;
                         }
                         if (error == QProcess::FailedToStart) {
                             // No exit follows a helper that never ran.
                             onExit(strong, process->errorString());
                         } else if (error == QProcess::Crashed && !strong->perCall) {
                             // The exit that follows settles the active job.
                             m_log->e(QStringLiteral("Preview worker isolate crashed: %1")
                                          .arg(process->errorString()));
                         }
                     });
    return channel;
}

void PreviewIsolateWorker::retire(const std::shared_ptr<Channel>& channel)
{
    channel->context.reset();
    QProcess* process = channel->process.release();
    if (!process) {
        return;
    }
    process->setParent(m_graveyard.get());
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    process->kill();
}

void PreviewIsolateWorker::start()
{
    ++m_startCount;
    auto channel = makeChannel(m_deps.arguments);
    m_channel = channel;
    channel->process->start();
}

void PreviewIsolateWorker::onStartFailed(const std::shared_ptr<Channel>& channel,
                                         const QString& why)
{
    if (channel != m_channel) {
        return;
    }
    m_log->e(QStringLiteral("Failed to start the preview worker isolate"),
             {.cause = textCause(why)});
    m_lastFailedStart = m_clock.elapsed();
    retire(channel);
    m_channel.reset();
    pump();
}

void PreviewIsolateWorker::onReadable(const std::shared_ptr<Channel>& channel)
{
    channel->reader.append(channel->process->readAllStandardOutput());
    // A handler below may retire the channel; the shared pointer keeps it readable meanwhile.
    while (channel->context) {
        std::optional<QByteArray> payload = channel->reader.next();
        if (!payload) {
            break;
        }
        onMessage(channel, *payload);
    }
    if (channel->context && channel->reader.failed()) {
        channel->process->kill();
    }
}

void PreviewIsolateWorker::onMessage(const std::shared_ptr<Channel>& channel,
                                     const QByteArray& payload)
{
    const PreviewMessage message = decodePreviewPayload(payload);
    if (channel->perCall) {
        if (message.type == PreviewMessage::Type::reply && m_perCallJob &&
            message.reply.id == m_perCallJob->record.id) {
            auto job = m_perCallJob;
            if (message.reply.error) {
                finishPerCall(job, std::unexpected(
                                       previewError(QStringLiteral("Preview job %1 failed: %2")
                                                        .arg(job->record.id)
                                                        .arg(*message.reply.error),
                                                    message.reply.stackTrace.value_or(QString()))));
            } else {
                finishPerCall(job, message.reply.result);
            }
        }
        return;
    }
    if (message.type == PreviewMessage::Type::hello) {
        if (!channel->ready && channel == m_channel) {
            channel->ready = true;
            m_lastFailedStart.reset();
            pump();
        }
        return;
    }
    if (!channel->ready) {
        onStartFailed(channel, QStringLiteral("Preview worker isolate died during startup: "
                                              "an unexpected message"));
        return;
    }
    if (message.type == PreviewMessage::Type::reply && channel == m_channel) {
        completeJob(message.reply);
    }
}

void PreviewIsolateWorker::onExit(const std::shared_ptr<Channel>& channel, const QString& how)
{
    if (channel->perCall) {
        if (channel == m_perCallChannel && m_perCallJob) {
            auto job = m_perCallJob;
            finishPerCall(job, std::unexpected(previewError(
                                   QStringLiteral("Preview worker isolate exited while running "
                                                  "job %1")
                                       .arg(job->record.id))));
        }
        return;
    }
    if (channel != m_channel) {
        return;
    }
    if (!channel->ready) {
        onStartFailed(channel,
                      QStringLiteral("Preview worker isolate died during startup: %1").arg(how));
        return;
    }
    clearIsolate();
    if (auto job = std::exchange(m_active, nullptr)) {
        m_activeTimer.cancel();
        job->done.complete(std::unexpected(
            previewError(QStringLiteral("Preview worker isolate exited while running job %1")
                             .arg(job->record.id))));
    }
    if (!m_queue.empty()) {
        m_log->d(QStringLiteral("Preview worker died; re-dispatching %1 queued job(s) to a fresh "
                                "worker")
                     .arg(m_queue.size()));
    }
    pump();
}

void PreviewIsolateWorker::settle(Job& job, const PreviewReplyRecord& reply)
{
    if (reply.error) {
        job.done.complete(std::unexpected(previewError(
            QStringLiteral("Preview job %1 failed: %2").arg(reply.id).arg(*reply.error),
            reply.stackTrace.value_or(QString()))));
    } else {
        job.done.complete(reply.result);
    }
}

void PreviewIsolateWorker::completeJob(const PreviewReplyRecord& reply)
{
    if (!m_active || m_active->record.id != reply.id) {
        // A late answer of a job that already timed out, or a stray one.
        return;
    }
    auto job = std::exchange(m_active, nullptr);
    m_activeTimer.cancel();
    settle(*job, reply);
    pump();
}

void PreviewIsolateWorker::onJobTimeout(qint64 jobId)
{
    if (!m_active || m_active->record.id != jobId) {
        return;
    }
    const QString limit = secondsText(m_deps.durations.jobTimeout);
    m_log->e(QStringLiteral("Preview job %1 (%2) exceeded %3s; killing the worker isolate and "
                            "continuing")
                 .arg(jobId)
                 .arg(previewJobKindName(m_active->record.kind), limit));
    auto job = std::exchange(m_active, nullptr);
    clearIsolate();
    job->done.complete(std::unexpected(
        previewError(QStringLiteral("Preview job %1 timed out after %2s").arg(jobId).arg(limit))));
    pump();
}

void PreviewIsolateWorker::clearIsolate()
{
    ++m_generation;
    if (m_channel) {
        retire(m_channel);
        m_channel.reset();
    }
}

void PreviewIsolateWorker::scheduleIdleShutdown()
{
    m_idleTimer.cancel();
    if (m_channel && !m_active && m_queue.empty()) {
        m_idleTimer = m_clock.singleShot(m_deps.durations.idleShutdown, [this] { shutdown(); });
    }
}

void PreviewIsolateWorker::shutdown()
{
    if (m_channel) {
        m_log->d(QStringLiteral("Shutting down idle preview worker isolate"));
        clearIsolate();
    }
}

void PreviewIsolateWorker::runOnPerCallIsolate(std::shared_ptr<Job> job)
{
    m_pumping = true;
    QStringList arguments = m_deps.perCallArguments;
    arguments.append(QLatin1String(kPreviewOnceArgument));
    auto channel = makeChannel(arguments);
    channel->perCall = true;
    m_perCallChannel = channel;
    m_perCallJob = job;
    const qint64 id = job->record.id;
    const QString limit = secondsText(m_deps.durations.perCallTimeout);
    m_perCallTimer = m_clock.singleShot(m_deps.durations.perCallTimeout, [this, job, id, limit] {
        finishPerCall(
            job, std::unexpected(previewError(
                     QStringLiteral("Preview job %1 timed out after %2s").arg(id).arg(limit))));
    });
    channel->process->start();
    if (channel->process) {
        channel->process->write(encodePreviewJob(job->record));
        channel->process->closeWriteChannel();
    }
}

void PreviewIsolateWorker::finishPerCall(const std::shared_ptr<Job>& job, PreviewJobOutcome outcome)
{
    if (job != m_perCallJob) {
        return;
    }
    m_perCallTimer.cancel();
    m_perCallJob.reset();
    if (auto channel = std::exchange(m_perCallChannel, nullptr)) {
        retire(channel);
    }
    job->done.complete(std::move(outcome));
    m_pumping = false;
    pump();
}

} // namespace ondrel
