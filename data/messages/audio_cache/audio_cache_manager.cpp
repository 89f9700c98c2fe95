#include "data/messages/audio_cache/audio_cache_manager.h"

#include "domain/core/json_utils.h"
#include "domain/core/logger_factory.h"
#include "platform/async/run_blocking.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

constexpr auto kIndexFile = "cache_index.json";
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder (owner-only) when missing; answers a failure text or nothing.
std::optional<QString> ensureFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        return QStringLiteral("Could not make the audio cache folder");
    }
    QFile::setPermissions(folder, kOwnerFolder);
    return std::nullopt;
}

// Writes `bytes` to `path` atomically, owner-only.
std::optional<QString> writeFile(const QString& folder, const QString& path,
                                 const QByteArray& bytes)
{
    if (auto failed = ensureFolder(folder)) {
        return failed;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return QStringLiteral("Could not write a file of the audio cache");
    }
    file.setPermissions(kOwnerFile);
    if (!file.commit()) {
        return QStringLiteral("Could not write a file of the audio cache");
    }
    return std::nullopt;
}

OndrelError fileFailure(const QString& text)
{
    return OndrelError{.message = text};
}

} // namespace

AudioCacheManager::AudioCacheManager(Config config, Fetch fetch, Clock& clock,
                                     std::shared_ptr<OndrelLogger> logger)
    : m_config(std::move(config)), m_fetch(std::move(fetch)), m_clock(clock),
      m_logger(logger ? std::move(logger)
                      : LoggerFactory::getLogger(QStringLiteral("AudioCacheManager")))
{}

QString AudioCacheManager::fileNameOf(const QString& key)
{
    return QString::fromLatin1(
               QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex()) +
           QStringLiteral(".audio");
}

qint64 AudioCacheManager::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now().time_since_epoch())
        .count();
}

QCoro::Task<VoidResult> AudioCacheManager::load()
{
    if (m_loaded) {
        co_return std::nullopt;
    }
    const QString path = m_config.folder + QLatin1Char('/') + QString::fromLatin1(kIndexFile);
    auto reading = runBlocking([path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.exists()) {
            return QByteArray();
        }
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    });
    const std::optional<QByteArray> text = co_await reading;
    if (m_loaded) {
        co_return std::nullopt; // another call loaded meanwhile
    }
    if (!text) {
        co_return fileFailure(QStringLiteral("Could not read the audio cache's index"));
    }
    m_loaded = true;
    if (text->isEmpty()) {
        co_return std::nullopt;
    }
    auto parsed = json::parse(*text);
    if (!parsed || !parsed->is_object()) {
        // An index that cannot be read is started afresh; its files are swept by `emptyCache`.
        m_logger->w(QStringLiteral("The audio cache's index could not be read; starting afresh"));
        co_return std::nullopt;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const auto& entry = it.value();
        if (!entry.is_object() || !entry.contains("fetchedAt") || !entry.contains("touchedAt") ||
            !entry["fetchedAt"].is_number_integer() || !entry["touchedAt"].is_number_integer()) {
            continue;
        }
        const QString key = QString::fromStdString(it.key());
        m_records.insert(key, Record{fileNameOf(key), entry["fetchedAt"].get<qint64>(),
                                     entry["touchedAt"].get<qint64>()});
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> AudioCacheManager::save()
{
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        index[it.key().toStdString()] = {{"fetchedAt", it->fetchedAtMs},
                                         {"touchedAt", it->touchedAtMs}};
    }
    const QByteArray text = json::dump(index);
    const QString folder = m_config.folder;
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(kIndexFile);
    auto writing = runBlocking([folder, path, text] { return writeFile(folder, path, text); });
    if (const std::optional<QString> failed = co_await writing) {
        co_return fileFailure(*failed);
    }
    co_return std::nullopt;
}

QStringList AudioCacheManager::evict()
{
    const qint64 staleBefore =
        nowMs() -
        std::chrono::duration_cast<std::chrono::milliseconds>(m_config.stalePeriod).count();
    QStringList gone;
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->touchedAtMs < staleBefore) {
            gone.append(it->fileName);
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    if (m_records.size() > m_config.maxNrOfCacheObjects) {
        std::vector<std::pair<qint64, QString>> byUse;
        for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
            byUse.emplace_back(it->touchedAtMs, it.key());
        }
        std::sort(byUse.begin(), byUse.end());
        const std::size_t excess = std::size_t(m_records.size() - m_config.maxNrOfCacheObjects);
        for (std::size_t i = 0; i < excess; ++i) {
            gone.append(m_records.value(byUse[i].second).fileName);
            m_records.remove(byUse[i].second);
        }
    }
    return gone;
}

QCoro::Task<void> AudioCacheManager::deleteFiles(QStringList fileNames)
{
    if (fileNames.isEmpty()) {
        co_return;
    }
    const QString folder = m_config.folder;
    auto deleting = runBlocking([folder, fileNames] {
        for (const QString& name : fileNames) {
            QFile::remove(folder + QLatin1Char('/') + name);
        }
        return true;
    });
    co_await deleting;
}

QCoro::Task<Result<std::optional<QString>>> AudioCacheManager::getFileFromCache(QString key)
{
    if (VoidResult failed = co_await load()) {
        co_return failure(*failed);
    }
    auto found = m_records.find(key);
    if (found == m_records.end()) {
        co_return std::optional<QString>();
    }
    const QString path = m_config.folder + QLatin1Char('/') + found->fileName;
    if (!QFileInfo::exists(path)) {
        m_records.remove(key); // the file went: the record goes with it
        co_await save();
        co_return std::optional<QString>();
    }
    found->touchedAtMs = nowMs();
    co_return std::optional<QString>(path);
}

QCoro::Task<Result<QString>> AudioCacheManager::getSingleFile(QString url, QString key)
{
    if (VoidResult failed = co_await load()) {
        co_return failure(*failed);
    }
    const qint64 validFor =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_config.stalePeriod).count();
    if (auto found = m_records.find(key);
        found != m_records.end() && found->fetchedAtMs + validFor > nowMs()) {
        const QString path = m_config.folder + QLatin1Char('/') + found->fileName;
        if (QFileInfo::exists(path)) {
            found->touchedAtMs = nowMs();
            co_return path;
        }
    }
    auto fetching = m_fetch(QUrl(url));
    Result<FetchedFile> fetched = co_await std::move(fetching);
    if (!fetched) {
        co_return failure(fetched.error());
    }
    const QString name = fileNameOf(key);
    const QString folder = m_config.folder;
    const QString path = folder + QLatin1Char('/') + name;
    QByteArray bytes = std::move(fetched->bytes);
    auto writing = runBlocking([folder, path, bytes] { return writeFile(folder, path, bytes); });
    if (const std::optional<QString> failed = co_await writing) {
        co_return failure(fileFailure(*failed));
    }
    const qint64 now = nowMs();
    m_records.insert(key, Record{name, now, now});
    QStringList gone = evict();
    gone.removeAll(name);
    co_await deleteFiles(gone);
    if (VoidResult failed = co_await save()) {
        m_logger->w(QStringLiteral("Could not record a file of the audio cache"), {.ex = *failed});
    }
    co_return path;
}

QCoro::Task<VoidResult> AudioCacheManager::emptyCache()
{
    if (VoidResult failed = co_await load()) {
        m_logger->w(QStringLiteral("Emptying the audio cache without its index"), {.ex = *failed});
    }
    QStringList files;
    for (const Record& record : m_records) {
        files.append(record.fileName);
    }
    m_records.clear();
    co_await deleteFiles(files);
    co_return co_await save();
}

} // namespace ondrel
