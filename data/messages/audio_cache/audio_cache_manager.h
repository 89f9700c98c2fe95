#pragma once

#include "domain/core/ondrel_logger.h"
#include "domain/core/result.h"
#include "platform/async/clock.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// Downloaded bytes (wrapped: a task must not answer `Result<QByteArray>`).
struct FetchedFile
{
    QByteArray bytes;
};

// A small file cache: files fetched from URLs and kept under text keys in one folder, with their
// bookkeeping in "cache_index.json" beside them. File names are a hash of the key, so no key (a
// message id from the service) ever becomes a path; the folder and its files are readable by the
// owner only. A file not used for the stale period is removed, and beyond the maximum count the
// least recently used go first. Event loop only; file work runs on workers.
class AudioCacheManager
{
public:
    struct Config
    {
        QString cacheKey;
        // The cache folder of this key.
        QString folder;
        std::chrono::seconds stalePeriod{1'209'600};
        int maxNrOfCacheObjects = 200;
    };
    using Fetch = std::function<QCoro::Task<Result<FetchedFile>>(QUrl url)>;

    AudioCacheManager(Config config, Fetch fetch, Clock& clock,
                      std::shared_ptr<OndrelLogger> logger = nullptr);

    const Config& config() const { return m_config; }
    // The recorded file of `key`, also when it is past its validity; none when there is none.
    QCoro::Task<Result<std::optional<QString>>> getFileFromCache(QString key);
    // The recorded file while it is valid, else the file fetched from `url` and recorded.
    QCoro::Task<Result<QString>> getSingleFile(QString url, QString key);
    // Removes every record and its file.
    QCoro::Task<VoidResult> emptyCache();
    qsizetype recordCount() const { return m_records.size(); }

    // The file name of a key: hex SHA-256 of its UTF-8 text.
    static QString fileNameOf(const QString& key);

private:
    struct Record
    {
        QString fileName;
        qint64 fetchedAtMs = 0;
        qint64 touchedAtMs = 0;
    };

    QCoro::Task<VoidResult> load();
    QCoro::Task<VoidResult> save();
    // Drops stale records, then the least recently used beyond the maximum; answers the files to
    // delete.
    QStringList evict();
    QCoro::Task<void> deleteFiles(QStringList fileNames);
    qint64 nowMs() const;

    Config m_config;
    Fetch m_fetch;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_logger;
    bool m_loaded = false;
    QHash<QString, Record> m_records;
};

} // namespace ondrel
