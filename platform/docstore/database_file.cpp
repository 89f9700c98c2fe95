#include "platform/docstore/database_file.h"

#include "platform/docstore/atomic_file.h"
#include "platform/json/json_tree.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <nlohmann/json.hpp>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace ondrel::docstore {

namespace {

constexpr char kFormatName[] = "ondrel-docstore";

quint64 fnv1a64(const char* data, qsizetype size)
{
    quint64 hash = 14695981039346656037ull;
    for (qsizetype i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string dumpJson(const Json& json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QByteArray encodeLine(const Json& json)
{
    const std::string text = dumpJson(json);
    const quint64 sum = fnv1a64(text.data(), static_cast<qsizetype>(text.size()));
    QByteArray line = QByteArray::number(sum, 16).rightJustified(16, '0');
    line.reserve(static_cast<qsizetype>(text.size()) + 18);
    line += ' ';
    line.append(text.data(), static_cast<qsizetype>(text.size()));
    line += '\n';
    return line;
}

// The JSON of one complete, intact line (without its line feed), or nothing.
std::optional<Json> decodeLine(const char* begin, qsizetype size)
{
    if (size < 18 || begin[16] != ' ') {
        return std::nullopt;
    }
    bool ok = false;
    const quint64 expected = QByteArray(begin, 16).toULongLong(&ok, 16);
    const char* text = begin + 17;
    const qsizetype textSize = size - 17;
    if (!ok || fnv1a64(text, textSize) != expected) {
        return std::nullopt;
    }
    auto parsed =
        json::parseTree(std::string_view(text, static_cast<size_t>(textSize)), json::kAnyDepth);
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(*parsed);
}

QString fromJsonText(const Json& json)
{
    return QString::fromStdString(json.get_ref<const std::string&>());
}

// A record entry of a snapshot or a journal that names its store and key and says what happened.
bool isSoundEntry(const Json& entry)
{
    if (!entry.is_object()) {
        return false;
    }
    const auto store = entry.find("store");
    const auto key = entry.find("key");
    if (store == entry.end() || key == entry.end() || !store->is_string() || !key->is_string()) {
        return false;
    }
    return entry.contains("value") || entry.contains("deleted");
}

// Applies a sound entry.
void applyEntry(StoreMap& stores, const Json& entry)
{
    const QString store = fromJsonText(entry["store"]);
    const QString key = fromJsonText(entry["key"]);
    if (const auto value = entry.find("value"); value != entry.end()) {
        stores[store][key] = makeValue(*value);
        return;
    }
    auto found = stores.find(store);
    if (found != stores.end()) {
        found->second.erase(key);
        if (found->second.empty()) {
            stores.erase(found);
        }
    }
}

struct Lines
{
    const QByteArray& bytes;
    qsizetype position = 0;

    // The next line without its feed; nothing at the end or when the last line has no feed.
    std::optional<std::pair<const char*, qsizetype>> next()
    {
        if (position >= bytes.size()) {
            return std::nullopt;
        }
        const qsizetype end = bytes.indexOf('\n', position);
        if (end < 0) {
            return std::nullopt;
        }
        std::pair<const char*, qsizetype> line{bytes.constData() + position, end - position};
        position = end + 1;
        return line;
    }
};

QByteArray journalHeader(quint64 generation)
{
    Json header = Json::object();
    header["journal"] = kFormatName;
    header["generation"] = generation;
    return encodeLine(header);
}

StoreStatus startJournal(const QString& path, quint64 generation)
{
    return AtomicFile::write(DatabaseFile::journalPath(path), journalHeader(generation));
}

StoreStatus syncAndClose(QFile& file)
{
    bool ok = file.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    file.close();
    return ok ? StoreStatus{}
              : StoreStatus{
                    StoreError::io(QStringLiteral("cannot flush the journal"), file.fileName())};
}

} // namespace

QByteArray DatabaseFile::encodeCommit(const std::vector<RecordChange>& changes,
                                      std::optional<int> version)
{
    Json commit = Json::object();
    if (!changes.empty()) {
        Json list = Json::array();
        for (const RecordChange& change : changes) {
            Json entry = Json::object();
            entry["store"] = change.store.toStdString();
            entry["key"] = change.key.toStdString();
            if (change.newValue) {
                entry["value"] = *change.newValue;
            } else {
                entry["deleted"] = true;
            }
            list.push_back(std::move(entry));
        }
        commit["changes"] = std::move(list);
    }
    if (version) {
        commit["version"] = *version;
    }
    return encodeLine(commit);
}

StoreResult<DatabaseFile::Image> DatabaseFile::load(const QString& path)
{
    auto read = AtomicFile::read(path, {}, false);
    if (!read) {
        return std::unexpected(read.error());
    }
    Image image;
    if (!*read) {
        // A journal without its snapshot belongs to a database that was deleted half way.
        QFile::remove(journalPath(path));
        image.generation = 1;
        auto written = rewrite(path, {}, std::nullopt, image.generation);
        if (!written) {
            return std::unexpected(written.error());
        }
        image.snapshotBytes = *written;
        image.journalBytes = journalHeader(image.generation).size();
        return image;
    }

    const QByteArray& snapshot = (*read)->bytes;
    image.snapshotBytes = snapshot.size();
    Lines lines{snapshot};
    const auto headerLine = lines.next();
    const std::optional<Json> header =
        headerLine ? decodeLine(headerLine->first, headerLine->second) : std::nullopt;
    if (!header || !header->is_object() || header->value("format", std::string()) != kFormatName) {
        return std::unexpected(
            StoreError::corrupt(QStringLiteral("not a document database"), path));
    }
    const auto formatVersion = header->find("formatVersion");
    if (formatVersion == header->end() || !formatVersion->is_number_integer()) {
        return std::unexpected(
            StoreError::corrupt(QStringLiteral("the header has no format version"), path));
    }
    if (formatVersion->get<int>() > kFormatVersion) {
        return std::unexpected(StoreError::newerFormat(
            QStringLiteral("written by a newer build (format %1, this build reads up to %2)")
                .arg(formatVersion->get<int>())
                .arg(kFormatVersion),
            path));
    }
    if (const auto version = header->find("version");
        version != header->end() && version->is_number_integer()) {
        image.version = version->get<int>();
    }
    image.generation = header->value("generation", quint64(0));

    while (const auto line = lines.next()) {
        const std::optional<Json> entry = decodeLine(line->first, line->second);
        if (!entry || !isSoundEntry(*entry)) {
            return std::unexpected(
                StoreError::corrupt(QStringLiteral("a damaged record in the snapshot"), path));
        }
        applyEntry(image.stores, *entry);
    }
    if (lines.position != snapshot.size()) {
        return std::unexpected(
            StoreError::corrupt(QStringLiteral("the snapshot ends in the middle of a line"), path));
    }

    // The journal: everything committed after the snapshot.
    QFile journal(journalPath(path));
    if (!journal.exists() || !journal.open(QIODevice::ReadOnly)) {
        if (auto failed = startJournal(path, image.generation)) {
            return std::unexpected(*failed);
        }
        image.journalBytes = journalHeader(image.generation).size();
        return image;
    }
    const QByteArray bytes = journal.readAll();
    journal.close();
    Lines journalLines{bytes};
    const auto first = journalLines.next();
    const std::optional<Json> journalHead =
        first ? decodeLine(first->first, first->second) : std::nullopt;
    if (!journalHead || !journalHead->is_object() ||
        journalHead->value("generation", quint64(0)) != image.generation) {
        // Folded into the snapshot already, or never started: begin a fresh one.
        if (auto failed = startJournal(path, image.generation)) {
            return std::unexpected(*failed);
        }
        image.journalBytes = journalHeader(image.generation).size();
        return image;
    }

    qsizetype validLength = journalLines.position;
    while (const auto line = journalLines.next()) {
        const std::optional<Json> commit = decodeLine(line->first, line->second);
        if (!commit || !commit->is_object()) {
            break;
        }
        // Apply a commit only when every entry of it is sound: all of it or nothing.
        const auto changes = commit->find("changes");
        if (changes != commit->end()) {
            if (!changes->is_array() || !std::ranges::all_of(*changes, isSoundEntry)) {
                break;
            }
            for (const Json& entry : *changes) {
                applyEntry(image.stores, entry);
            }
        }
        if (const auto version = commit->find("version");
            version != commit->end() && version->is_number_integer()) {
            image.version = version->get<int>();
        }
        validLength = journalLines.position;
    }
    if (validLength != bytes.size()) {
        // Cut the torn tail off now: a later append after it would be unreachable.
        QFile repair(journalPath(path));
        if (!repair.open(QIODevice::ReadWrite) || !repair.resize(validLength)) {
            return std::unexpected(
                StoreError::io(QStringLiteral("cannot repair the journal"), journalPath(path)));
        }
        if (auto failed = syncAndClose(repair)) {
            return std::unexpected(*failed);
        }
        image.repairedJournal = true;
    }
    image.journalBytes = validLength;
    return image;
}

StoreStatus DatabaseFile::append(const QString& path, const QByteArray& lines)
{
    QFile journal(journalPath(path));
    if (!journal.exists()) {
        return StoreError::io(QStringLiteral("the journal is missing"), journal.fileName());
    }
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return StoreError::io(QStringLiteral("cannot open the journal: ") + journal.errorString(),
                              journal.fileName());
    }
    if (journal.write(lines) != lines.size()) {
        const QString reason = journal.errorString();
        journal.close();
        return StoreError::io(QStringLiteral("cannot append to the journal: ") + reason,
                              journal.fileName());
    }
    return syncAndClose(journal);
}

StoreResult<qint64> DatabaseFile::rewrite(const QString& path, const StoreMap& stores,
                                          std::optional<int> version, quint64 generation)
{
    Json header = Json::object();
    header["format"] = kFormatName;
    header["formatVersion"] = kFormatVersion;
    header["version"] = version ? Json(*version) : Json(nullptr);
    header["generation"] = generation;
    QByteArray bytes = encodeLine(header);
    for (const auto& [store, records] : stores) {
        const std::string storeName = store.toStdString();
        for (const auto& [key, value] : records) {
            Json entry = Json::object();
            entry["store"] = storeName;
            entry["key"] = key.toStdString();
            entry["value"] = *value;
            bytes += encodeLine(entry);
        }
    }
    if (auto failed = AtomicFile::write(path, bytes)) {
        return std::unexpected(*failed);
    }
    if (auto failed = startJournal(path, generation)) {
        return std::unexpected(*failed);
    }
    return bytes.size();
}

bool DatabaseFile::exists(const QString& path)
{
    return QFileInfo::exists(path);
}

StoreStatus DatabaseFile::remove(const QString& path)
{
    if (auto failed = AtomicFile::remove(journalPath(path))) {
        return failed;
    }
    return AtomicFile::remove(path);
}

} // namespace ondrel::docstore
