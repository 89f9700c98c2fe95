#include "platform/ui/detach.h"

#include "platform/async/detached.h"

#include <utility>

namespace ondrel::ui {

namespace {

QCoro::Task<void> loggedTo(QCoro::Task<void> task, QString what, DetachedFailureLog log)
{
    try {
        co_await task;
    } catch (...) {
        if (log) {
            log(what, std::current_exception());
        } else {
            reportDetachedFailure(what, std::current_exception());
        }
    }
}

} // namespace

void detach(QCoro::Task<void> task, QString what)
{
    runDetached(std::move(task), std::move(what));
}

void detach(QCoro::Task<void> task, QString what, DetachedFailureLog log)
{
    QString name = what;
    runDetached(loggedTo(std::move(task), std::move(what), std::move(log)), std::move(name));
}

} // namespace ondrel::ui
