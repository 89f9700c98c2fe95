#pragma once

#include <QThread>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace ondrel::sqlite {

// One thread that runs jobs one after another in the order they were posted. A database owns one,
// so its connection and statements are only ever touched from that thread.
class SerialWorker
{
public:
    explicit SerialWorker(QString name);
    // Joins the thread after the jobs already posted have run.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues a job; false when the worker has stopped (the job is dropped).
    bool post(std::function<void()> job);
    // Lets the queued jobs run, then ends the thread. Posting afterwards fails.
    void stop();
    bool isCurrentThread() const { return std::this_thread::get_id() == m_threadId; }

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread::id m_threadId;
    std::thread m_thread;
};

// Runs `fn` on the thread that owns the event loop of `thread`, after the events already queued
// there.
void postToThread(QThread* thread, std::function<void()> fn);

// `co_await WorkerCall<R>(worker, fn)`: runs `fn` on the worker and resumes the awaiting coroutine
// on the event loop it was suspended on, with fn's value. When the worker has stopped, `fn` runs
// with `stopped = true` on the awaiting thread instead (it must then not touch worker state).
template <typename R> class WorkerCall
{
public:
    WorkerCall(SerialWorker& worker, std::function<R(bool stopped)> job)
        : m_worker(worker), m_job(std::move(job))
    {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        QThread* loop = QThread::currentThread();
        const bool posted = m_worker.post([this, handle, loop] {
            m_result.emplace(m_job(false));
            postToThread(loop, [handle] { handle.resume(); });
        });
        if (!posted) {
            m_result.emplace(m_job(true));
            return false; // resume at once
        }
        return true;
    }
    R await_resume() { return std::move(*m_result); }

private:
    SerialWorker& m_worker;
    std::function<R(bool)> m_job;
    std::optional<R> m_result;
};

} // namespace ondrel::sqlite
