#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel::testkit {

// Runs the event loop until `done` holds or `timeout` of real time passes; returns `done()`.
// Only for waiting on real I/O (sockets, processes); virtual time needs no waiting.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Delivers every event already posted to the loop (queued stream deliveries, resumed coroutines).
void drainEvents();

// Runs a task to completion on the current event loop and returns its value.
template <typename T> T runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// A fresh temporary folder per test, removed afterwards.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace ondrel::testkit
