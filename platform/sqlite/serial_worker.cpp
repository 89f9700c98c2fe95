#include "platform/sqlite/serial_worker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>

#ifdef __linux__
#include <pthread.h>
#endif

namespace ondrel::sqlite {

SerialWorker::SerialWorker(QString name)
{
    m_thread = std::thread([this, name] {
#ifdef __linux__
        // Named so a debugger or a crash report shows which store's worker it is.
        const QByteArray threadName = name.left(15).toUtf8();
        pthread_setname_np(pthread_self(), threadName.constData());
#else
        Q_UNUSED(name);
#endif
        run();
    });
    m_threadId = m_thread.get_id();
}

SerialWorker::~SerialWorker()
{
    stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool SerialWorker::post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return false;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

void SerialWorker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
}

void SerialWorker::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) {
                return; // stopping, and everything posted before the stop has run
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

void postToThread(QThread* thread, std::function<void()> fn)
{
    // The event dispatcher lives exactly as long as the thread's loop, so it is a safe target for
    // a queued call even when the object that started the work is gone.
    QObject* target = QAbstractEventDispatcher::instance(thread);
    if (!target) {
        target = QCoreApplication::instance();
    }
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}

} // namespace ondrel::sqlite
