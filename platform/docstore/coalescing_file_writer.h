#pragma once

#include "platform/async/completer.h"
#include "platform/docstore/atomic_file.h"
#include "platform/docstore/store_error.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::docstore {

// Keeps one file equal to the latest content handed to it. Each `write` replaces the file whole
// (AtomicFile) on a worker; content handed in while a write is running is written next, and only
// the newest of it, so the file receives the states in the order they were made and a burst of
// changes costs one or two file writes. Belongs to the loop thread that uses it.
class CoalescingFileWriter : public std::enable_shared_from_this<CoalescingFileWriter>
{
public:
    static std::shared_ptr<CoalescingFileWriter> create(QString path,
                                                        AtomicFile::WriteOptions options);

    // Completes when `content` (or a newer content) is in the file, or with the failure of that
    // write. With `dropBackup` the write that carries this content also removes the backup.
    QCoro::Task<StoreStatus> write(QByteArray content, bool dropBackup = false);
    // Completes when every content handed in so far has been written.
    QCoro::Task<StoreStatus> flush();

    quint64 fileWrites() const { return m_fileWrites; }
    QString path() const { return m_path; }

private:
    CoalescingFileWriter(QString path, AtomicFile::WriteOptions options);
    static QCoro::Task<void> run(std::shared_ptr<CoalescingFileWriter> self);
    QCoro::Task<StoreStatus> waitFor(quint64 sequence);

    struct Waiter
    {
        quint64 sequence;
        Completer<StoreStatus> done;
    };

    QString m_path;
    AtomicFile::WriteOptions m_options;
    std::optional<QByteArray> m_pending;
    bool m_pendingDropsBackup = false;
    quint64 m_requested = 0;
    quint64 m_written = 0;
    quint64 m_fileWrites = 0;
    bool m_running = false;
    std::vector<Waiter> m_waiters;
};

} // namespace ondrel::docstore
