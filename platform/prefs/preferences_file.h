#pragma once

#include "platform/async/stream.h"
#include "platform/docstore/coalescing_file_writer.h"
#include "platform/docstore/store_error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::prefs {

using Json = nlohmann::ordered_json;
using docstore::StoreError;
using docstore::StoreResult;
using docstore::StoreStatus;

// A key-value store kept in one file: a single JSON object of keys and values, in the order the
// keys were first written. The object is read whole when the store loads and served from memory;
// a write changes memory at once (a read that follows sees it) and then replaces the file whole,
// atomically, keeping the previous file as a backup. Writes reach the file in the order they were
// made, also when nobody awaits them; a write completes when the file holds it.
//
// Each key can be watched: its current value first, then every later value (absent once removed).
// Belongs to the event loop of the thread that made it.
class PreferencesFile : public std::enable_shared_from_this<PreferencesFile>
{
public:
    struct LoadReport
    {
        // The file was damaged; its backup was read instead.
        bool recoveredFromBackup = false;
        // The file and its backup were damaged: the store started empty and the damaged file was
        // kept beside it as "<file>.damaged".
        bool startedEmpty = false;
    };

    static std::shared_ptr<PreferencesFile> create(QString path);
    ~PreferencesFile();

    // Reads the file (a missing file is an empty store). Until it completes the store is empty.
    QCoro::Task<StoreResult<LoadReport>> load();

    QString path() const { return m_path; }
    bool contains(const QString& key) const;
    std::optional<Json> value(const QString& key) const;
    // In the order the keys were first written.
    QStringList keys() const;

    QCoro::Task<StoreStatus> setValue(QString key, Json value);
    QCoro::Task<StoreStatus> remove(QString key);
    // Removes `keys` in one write, for a wipe: the backup goes too (it would still hold what was
    // removed).
    QCoro::Task<StoreStatus> removeAll(QStringList keys);
    // Empties the store and the file, and removes the backup.
    QCoro::Task<StoreStatus> erase();
    // Completes when every write made so far has reached the file.
    QCoro::Task<StoreStatus> flush();

    // The key's value now (absent when missing), then after each change of it.
    Stream<std::optional<Json>> watch(QString key);
    // The name of every key whose value changed, as it changes.
    Stream<QString> keyChanges() const { return m_keyChanges.stream(); }

    quint64 fileWrites() const { return m_writer->fileWrites(); }

private:
    explicit PreferencesFile(QString path);

    QCoro::Task<StoreStatus> persist(bool dropBackup = false);
    void changed(const QString& key);

    struct Watcher
    {
        QString key;
        std::function<void(const std::optional<Json>&)> deliver;
    };

    QString m_path;
    std::unique_ptr<Json> m_object; // always an object
    std::shared_ptr<docstore::CoalescingFileWriter> m_writer;
    std::vector<std::weak_ptr<Watcher>> m_watchers;
    Subject<QString> m_keyChanges;
};

} // namespace ondrel::prefs
