#include "platform/docstore/coalescing_file_writer.h"

#include "platform/async/detached.h"
#include "platform/async/run_blocking.h"

#include <exception>

namespace ondrel::docstore {

std::shared_ptr<CoalescingFileWriter> CoalescingFileWriter::create(QString path,
                                                                   AtomicFile::WriteOptions options)
{
    return std::shared_ptr<CoalescingFileWriter>(
        new CoalescingFileWriter(std::move(path), options));
}

CoalescingFileWriter::CoalescingFileWriter(QString path, AtomicFile::WriteOptions options)
    : m_path(std::move(path)), m_options(options)
{}

QCoro::Task<StoreStatus> CoalescingFileWriter::write(QByteArray content, bool dropBackup)
{
    auto self = shared_from_this();
    m_pending = std::move(content);
    m_pendingDropsBackup = m_pendingDropsBackup || dropBackup;
    const quint64 sequence = ++m_requested;
    if (!m_running) {
        m_running = true;
        runDetached(run(self), QStringLiteral("file writer"));
    }
    co_return co_await waitFor(sequence);
}

QCoro::Task<StoreStatus> CoalescingFileWriter::flush()
{
    auto self = shared_from_this();
    co_return co_await waitFor(m_requested);
}

QCoro::Task<StoreStatus> CoalescingFileWriter::waitFor(quint64 sequence)
{
    if (sequence <= m_written) {
        co_return std::nullopt;
    }
    Completer<StoreStatus> done;
    m_waiters.push_back({sequence, done});
    co_return co_await done.future();
}

QCoro::Task<void> CoalescingFileWriter::run(std::shared_ptr<CoalescingFileWriter> self)
{
    while (self->m_pending) {
        const quint64 upTo = self->m_requested;
        AtomicFile::WriteOptions options = self->m_options;
        if (std::exchange(self->m_pendingDropsBackup, false)) {
            options.keepBackup = false;
            options.dropBackup = true;
        }
        // Named: a capturing lambda written inside a co_await expression is destroyed twice by
        // GCC 12.
        auto job = [path = self->m_path, content = *std::exchange(self->m_pending, std::nullopt),
                    options]() -> StoreStatus {
            try {
                return AtomicFile::write(path, content, options);
            } catch (const std::exception& e) {
                return StoreError::io(QString::fromUtf8(e.what()), path);
            }
        };
        const StoreStatus outcome = co_await runBlocking(std::move(job));
        ++self->m_fileWrites;
        self->m_written = upTo;
        std::vector<Waiter> woken;
        std::erase_if(self->m_waiters, [&](Waiter& waiter) {
            if (waiter.sequence <= upTo) {
                woken.push_back(waiter);
                return true;
            }
            return false;
        });
        for (Waiter& waiter : woken) {
            waiter.done.complete(outcome);
        }
    }
    self->m_running = false;
}

} // namespace ondrel::docstore
