#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel::ui {

// Where a failure of detached work goes: `what` names the work.
using DetachedFailureLog = std::function<void(const QString& what, std::exception_ptr error)>;

// Starts `task` from a slot or event handler, where nobody can await it. A failure escaping it is
// logged through the process's detached-failure handler (start-up points it at the logger), never
// left to end the process.
void detach(QCoro::Task<void> task, QString what);
// As above, the failure going to `log` instead (a screen's own logger).
void detach(QCoro::Task<void> task, QString what, DetachedFailureLog log);

} // namespace ondrel::ui
