#include "platform/docstore/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace ondrel::docstore {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Pushes what the file holds past the OS cache; without it a rename can reach the disk before the
// data does and a crash leaves an empty file under the final name.
bool syncToDisk(QFile& file)
{
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

bool removeIfPresent(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
    return !ec;
}

} // namespace

void AtomicFile::syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

StoreStatus AtomicFile::write(const QString& path, const QByteArray& bytes,
                              const WriteOptions& options)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        return StoreError::io(QStringLiteral("cannot create the folder"), info.absolutePath());
    }
    const QString temp = tempPath(path);
    if (!removeIfPresent(temp)) {
        return StoreError::io(QStringLiteral("cannot remove a stale temporary file"), temp);
    }
    {
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, options.permissions)) {
            return StoreError::io(QStringLiteral("cannot create: ") + file.errorString(), temp);
        }
        if (file.write(bytes) != bytes.size() || !syncToDisk(file)) {
            const QString reason = file.errorString();
            file.close();
            removeIfPresent(temp);
            return StoreError::io(QStringLiteral("cannot write: ") + reason, temp);
        }
        file.close();
    }

    std::error_code ec;
    const auto target = fsPath(path);
    const auto backup = fsPath(backupPath(path));
    if (options.dropBackup) {
        std::filesystem::remove(backup, ec);
        ec.clear();
    } else if (options.keepBackup && std::filesystem::exists(target, ec)) {
        std::filesystem::remove(backup, ec);
        ec.clear();
        std::filesystem::create_hard_link(target, backup, ec);
        if (ec) {
            // File systems without hard links get a copy; a failed backup never stops the write.
            ec.clear();
            std::filesystem::copy_file(target, backup,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            ec.clear();
        }
    }

    // std::filesystem::rename replaces an existing target in one step on every platform we build
    // for (rename(2) on POSIX, MoveFileEx with REPLACE_EXISTING on Windows).
    std::filesystem::rename(fsPath(temp), target, ec);
    if (ec) {
        removeIfPresent(temp);
        return StoreError::io(QStringLiteral("cannot replace the file: ") +
                                  QString::fromStdString(ec.message()),
                              path);
    }
    syncFolderOf(path);
    return std::nullopt;
}

StoreResult<std::optional<AtomicFile::ReadOutcome>>
AtomicFile::read(const QString& path, const std::function<bool(const QByteArray&)>& isValid,
                 bool useBackup)
{
    // A temporary file is only ever a write that did not finish: the file itself is still whole.
    removeIfPresent(tempPath(path));

    auto readAll = [](const QString& file) -> std::optional<QByteArray> {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return f.readAll();
    };

    if (!QFileInfo::exists(path)) {
        return std::optional<ReadOutcome>{};
    }
    const std::optional<QByteArray> bytes = readAll(path);
    if (bytes && (!isValid || isValid(*bytes))) {
        return std::optional<ReadOutcome>(ReadOutcome{*bytes, false});
    }
    if (useBackup && QFileInfo::exists(backupPath(path))) {
        const std::optional<QByteArray> saved = readAll(backupPath(path));
        if (saved && (!isValid || isValid(*saved))) {
            return std::optional<ReadOutcome>(ReadOutcome{*saved, true});
        }
    }
    if (!bytes) {
        return std::unexpected(StoreError::io(QStringLiteral("cannot read the file"), path));
    }
    return std::unexpected(
        StoreError::corrupt(QStringLiteral("the file does not hold what this store writes"), path));
}

StoreStatus AtomicFile::remove(const QString& path)
{
    for (const QString& file : {tempPath(path), backupPath(path), path}) {
        if (!removeIfPresent(file)) {
            return StoreError::io(QStringLiteral("cannot delete the file"), file);
        }
    }
    return std::nullopt;
}

} // namespace ondrel::docstore
