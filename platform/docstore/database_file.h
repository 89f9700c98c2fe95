#pragma once

#include "platform/docstore/record.h"
#include "platform/docstore/store_error.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace ondrel::docstore {

// The on-disk form of one document database: a snapshot file and a journal beside it.
//
// - The snapshot ("<file>") holds every record as of its generation. It is only ever replaced
//   whole, through AtomicFile, so it is never half written.
// - The journal ("<file>.journal") holds the transactions committed since, one line each, so a
//   write costs the size of the change, not of the database. Each line carries a checksum; a line
//   that a crash cut short fails it and is dropped on the next open together with anything after
//   it, so a transaction is on disk whole or not at all.
// - A journal whose generation differs from the snapshot's was already folded into the snapshot
//   (a crash between the two renames of a compaction) and is ignored.
//
// Lines are "<16 hex digits of the FNV-1a 64 checksum> <JSON>\n". The first line of each file is a
// header; the snapshot header carries the format version, and a newer one is refused.
//
// Every function blocks: call them on a worker.
class DatabaseFile
{
public:
    static constexpr int kFormatVersion = 1;

    struct Image
    {
        StoreMap stores;
        std::optional<int> version;
        quint64 generation = 0;
        qint64 snapshotBytes = 0;
        qint64 journalBytes = 0;
        // A torn journal tail was cut off while loading.
        bool repairedJournal = false;
    };

    static QString journalPath(const QString& path) { return path + QStringLiteral(".journal"); }

    // Loads the database, creating an empty one when the file does not exist.
    static StoreResult<Image> load(const QString& path);

    // Appends encoded commit lines to the journal and flushes them to the disk.
    static StoreStatus append(const QString& path, const QByteArray& lines);

    // Replaces the snapshot with `stores` at `generation` and starts an empty journal of that
    // generation. Answers the snapshot's size.
    static StoreResult<qint64> rewrite(const QString& path, const StoreMap& stores,
                                       std::optional<int> version, quint64 generation);

    // One journal line for one committed transaction (and the version it sets, if any).
    static QByteArray encodeCommit(const std::vector<RecordChange>& changes,
                                   std::optional<int> version);

    static bool exists(const QString& path);
    // Deletes the snapshot, the journal and their temporary and backup companions.
    static StoreStatus remove(const QString& path);
};

} // namespace ondrel::docstore
