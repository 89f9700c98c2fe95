#pragma once

#include "platform/docstore/store_error.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

namespace ondrel::docstore {

// Whole-file writes that a crash or a killed process can never leave half done: the new content
// goes to "<file>.tmp", is flushed to the disk, and only then replaces the file by a rename. A
// reader therefore finds either the old content or the new one.
//
// Every function blocks on the file system: call them from a worker (runBlocking), never from the
// event loop.
class AtomicFile
{
public:
    struct WriteOptions
    {
        // Applied when the file is created (also to the temporary file, so a secret is never
        // readable by others, not even for an instant).
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Keep the previous content as "<file>.bak" (a hard link where the file system allows
        // it, so it costs no copy). `read` falls back to it when the file is damaged.
        bool keepBackup = false;
        // Remove "<file>.bak" instead: a wipe must not leave the wiped data behind in the backup.
        bool dropBackup = false;
    };

    struct ReadOutcome
    {
        QByteArray bytes;
        // The file was damaged and the backup was read instead.
        bool fromBackup = false;
    };

    // Replaces `path` with `bytes`. Creates missing parent folders.
    static StoreStatus write(const QString& path, const QByteArray& bytes,
                             const WriteOptions& options);
    static StoreStatus write(const QString& path, const QByteArray& bytes)
    {
        return write(path, bytes, WriteOptions{});
    }

    // The content of `path`, or nothing when it does not exist. A file that `isValid` rejects is
    // replaced by its backup when `useBackup` is set and the backup passes; otherwise the read
    // fails with Corrupt (the file stays as it is). A left-over temporary file of an interrupted
    // write is removed.
    static StoreResult<std::optional<ReadOutcome>>
    read(const QString& path, const std::function<bool(const QByteArray&)>& isValid,
         bool useBackup);

    // Removes the file with its temporary and backup companions. Missing files are no failure.
    static StoreStatus remove(const QString& path);

    // Flushes the folder entry of `path` to the disk, so a rename done before survives a power
    // failure. Does nothing where the platform has no such call.
    static void syncFolderOf(const QString& path);

    static QString tempPath(const QString& path) { return path + QStringLiteral(".tmp"); }
    static QString backupPath(const QString& path) { return path + QStringLiteral(".bak"); }
};

} // namespace ondrel::docstore
