#include "platform/docstore/document_database.h"

#include "platform/async/completer.h"
#include "platform/async/run_blocking.h"
#include "platform/docstore/database_file.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <exception>
#include <nlohmann/json.hpp>

namespace ondrel::docstore {

namespace {

QString registryKey(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Open databases by file, so a second open of a file shares the first one's state and journal:
// two writers appending to one journal would corrupt it.
QHash<QString, std::weak_ptr<DatabaseCore>>& openDatabases()
{
    static QHash<QString, std::weak_ptr<DatabaseCore>> databases;
    return databases;
}

// Opens in progress by file; a second opener waits for the first.
QHash<QString, Completer<>>& pendingOpens()
{
    static QHash<QString, Completer<>> opens;
    return opens;
}

QCoro::Task<void> waitForPendingOpen(QString key)
{
    while (pendingOpens().contains(key)) {
        Completer<> other = pendingOpens().value(key);
        co_await other.future();
    }
}

} // namespace

void forgetOpenDatabase(const QString& path, const DatabaseCore* core)
{
    auto& databases = openDatabases();
    const auto found = databases.find(registryKey(path));
    if (found == databases.end()) {
        return;
    }
    const auto current = found->lock();
    if (!current || current.get() == core) {
        databases.erase(found);
    }
}

QCoro::Task<StoreResult<DocumentDatabase>> DocumentDatabase::openNew(QString path,
                                                                     OpenOptions options)
{
    // Named: a capturing lambda written inside a co_await expression is destroyed twice by
    // GCC 12.
    auto load = [path]() -> StoreResult<DatabaseFile::Image> {
        try {
            return DatabaseFile::load(path);
        } catch (const std::exception& e) {
            return std::unexpected(StoreError::io(QString::fromUtf8(e.what()), path));
        }
    };
    StoreResult<DatabaseFile::Image> image = co_await runBlocking(std::move(load));
    if (!image) {
        co_return std::unexpected(image.error());
    }
    DocumentDatabase database(DatabaseCore::make(path, std::move(*image), options.journalLimit));

    if (options.version) {
        const int oldVersion = database.version().value_or(0);
        const int newVersion = *options.version;
        if (oldVersion != newVersion) {
            if (options.onVersionChanged) {
                StoreStatus step;
                try {
                    step = co_await options.onVersionChanged(database, oldVersion, newVersion);
                } catch (const std::exception& e) {
                    step = StoreError::stepFailed(QString::fromUtf8(e.what()), path);
                } catch (...) {
                    step =
                        StoreError::stepFailed(QStringLiteral("the version change failed"), path);
                }
                if (step) {
                    co_await database.close();
                    co_return std::unexpected(*step);
                }
            }
            if (StoreStatus written = co_await database.m_core->setVersion(newVersion)) {
                co_await database.close();
                co_return std::unexpected(*written);
            }
        }
    }
    co_return database;
}

QCoro::Task<StoreResult<DocumentDatabase>> DocumentDatabase::open(QString path, OpenOptions options)
{
    const QString key = registryKey(path);
    co_await waitForPendingOpen(key);
    if (auto existing = openDatabases().value(key).lock(); existing && existing->isOpen()) {
        co_return DocumentDatabase(existing);
    }

    Completer<> done;
    pendingOpens().insert(key, done);
    StoreResult<DocumentDatabase> result = co_await openNew(std::move(path), std::move(options));
    pendingOpens().remove(key);
    if (result) {
        openDatabases().insert(key, result->m_core);
    }
    done.complete();
    co_return result;
}

QCoro::Task<StoreStatus> DocumentDatabase::deleteDatabase(QString path)
{
    const QString key = registryKey(path);
    co_await waitForPendingOpen(key);
    if (auto existing = openDatabases().value(key).lock()) {
        co_await existing->close();
    }
    auto remove = [path] { return DatabaseFile::remove(path); };
    co_return co_await runBlocking(std::move(remove));
}

bool DocumentDatabase::databaseExists(const QString& path)
{
    return DatabaseFile::exists(path);
}

QCoro::Task<StoreStatus> DocumentDatabase::put(QString store, QString key, Json value) const
{
    return m_core->put(std::move(store), std::move(key), std::move(value));
}

QCoro::Task<StoreStatus>
DocumentDatabase::putMany(QString store, std::vector<std::pair<QString, Json>> records) const
{
    return m_core->putMany(std::move(store), std::move(records));
}

QCoro::Task<StoreResult<bool>> DocumentDatabase::add(QString store, QString key, Json value) const
{
    return m_core->add(std::move(store), std::move(key), std::move(value));
}

} // namespace ondrel::docstore
