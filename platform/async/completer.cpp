#include "platform/async/completer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace ondrel::detail {

LoopPoster LoopPoster::current()
{
    // One anchor object per thread: queued calls need a receiver living in the target thread.
    // A worker thread's anchor goes with the thread (its loop will never run again, so calls
    // still posted to it are dropped); the main thread's lives as long as the process.
    thread_local QObject* anchor = nullptr;
    if (anchor == nullptr) {
        anchor = new QObject();
        QThread* thread = QThread::currentThread();
        if (QCoreApplication::instance() == nullptr ||
            thread != QCoreApplication::instance()->thread()) {
            QObject::connect(
                thread, &QThread::finished, anchor,
                [] {
                    // Runs in the finishing thread, which still delivers
                    // deferred deletes right after `finished`.
                    anchor->deleteLater();
                    anchor = nullptr;
                },
                Qt::DirectConnection);
        }
    }
    return LoopPoster(anchor);
}

void LoopPoster::post(std::function<void()> call) const
{
    QMetaObject::invokeMethod(m_anchor, std::move(call), Qt::QueuedConnection);
}

} // namespace ondrel::detail
