#include "platform/async/detached.h"

#include <QDebug>
#include <mutex>
#include <utility>

namespace ondrel {

namespace {

std::mutex& handlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

DetachedFailureHandler& installedHandler()
{
    static DetachedFailureHandler handler;
    return handler;
}

QString describe(const std::exception_ptr& error)
{
    if (!error) {
        return QStringLiteral("no exception");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void logFailure(const QString& what, const std::exception_ptr& error)
{
    qWarning().noquote() << "Detached task" << what << "failed:" << describe(error);
}

QCoro::Task<void> watch(QCoro::Task<void> task, QString what)
{
    try {
        co_await task;
    } catch (...) {
        reportDetachedFailure(what, std::current_exception());
    }
}

} // namespace

DetachedFailureHandler setDetachedFailureHandler(DetachedFailureHandler handler)
{
    std::lock_guard lock(handlerMutex());
    return std::exchange(installedHandler(), std::move(handler));
}

void reportDetachedFailure(const QString& what, std::exception_ptr error) noexcept
{
    DetachedFailureHandler handler;
    {
        std::lock_guard lock(handlerMutex());
        handler = installedHandler();
    }
    try {
        if (handler) {
            handler(what, error);
        } else {
            logFailure(what, error);
        }
    } catch (...) {
        // The handler is the last stop; its own failure must not take the process down.
        try {
            logFailure(what, error);
            logFailure(QStringLiteral("failure handler for ") + what, std::current_exception());
        } catch (...) {
        }
    }
}

void runDetached(QCoro::Task<void> task, QString what)
{
    // The watcher's own task is dropped at once; QCoro keeps a running coroutine alive until it
    // ends and frees it then.
    watch(std::move(task), std::move(what));
}

} // namespace ondrel
