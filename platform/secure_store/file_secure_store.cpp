#include "platform/secure_store/file_secure_store.h"

#include "platform/async/run_blocking.h"
#include "platform/docstore/atomic_file.h"
#include "platform/json/json_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <nlohmann/json.hpp>

namespace ondrel::secure {

namespace {

using Json = nlohmann::ordered_json;
using Entries = QHash<QString, QString>;

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

QString fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("credentials.json"));
}

std::optional<Entries> parseEntries(const QByteArray& bytes)
{
    const Json parsed =
        json::parseTree(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                        json::kAnyDepth)
            .value_or(Json::value_t::discarded);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    Entries entries;
    for (const auto& item : parsed.items()) {
        if (!item.value().is_string()) {
            return std::nullopt;
        }
        entries.insert(QString::fromStdString(item.key()),
                       QString::fromStdString(item.value().get_ref<const std::string&>()));
    }
    return entries;
}

// Creates the folder owner-only and narrows what an earlier run or another tool left wider.
StoreStatus secureFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        return StoreError::io(QStringLiteral("cannot create the folder"), folder);
    }
#ifdef Q_OS_UNIX
    if ((QFile::permissions(folder) & (kOthers | kOwnerFolder)) != kOwnerFolder &&
        !QFile::setPermissions(folder, kOwnerFolder)) {
        return StoreError::io(QStringLiteral("cannot make the folder owner-only"), folder);
    }
    const QString file = fileIn(folder);
    if (QFileInfo::exists(file) && (QFile::permissions(file) & kOthers) &&
        !QFile::setPermissions(file, kOwnerFile)) {
        return StoreError::io(QStringLiteral("cannot make the file owner-only"), file);
    }
#endif
    return std::nullopt;
}

StoreResult<Entries> loadEntries(const QString& folder)
{
    if (StoreStatus failed = secureFolder(folder)) {
        return std::unexpected(*failed);
    }
    auto isValid = [](const QByteArray& bytes) { return parseEntries(bytes).has_value(); };
    auto read = docstore::AtomicFile::read(fileIn(folder), isValid, false);
    if (!read) {
        return std::unexpected(read.error());
    }
    if (!*read) {
        return Entries{};
    }
    return *parseEntries((*read)->bytes);
}

StoreStatus saveEntries(const QString& folder, const Entries& entries)
{
    if (StoreStatus failed = secureFolder(folder)) {
        return failed;
    }
    // Sorted by name, so the file does not change with the hash order.
    QStringList names = entries.keys();
    names.sort();
    Json object = Json::object();
    for (const QString& name : names) {
        object[name.toStdString()] = entries.value(name).toStdString();
    }
    docstore::AtomicFile::WriteOptions options;
    options.permissions = kOwnerFile;
    options.dropBackup = true;
    const std::string text = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    return docstore::AtomicFile::write(fileIn(folder), QByteArray::fromStdString(text), options);
}

} // namespace

FileSecureStore::FileSecureStore(QString folder) : m_state(std::make_shared<State>())
{
    m_state->folder = std::move(folder);
}

FileSecureStore::~FileSecureStore() = default;

QString FileSecureStore::defaultFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("secure"));
}

QString FileSecureStore::filePath() const
{
    return fileIn(m_state->folder);
}

QCoro::Task<StoreStatus> FileSecureStore::ensureLoaded(std::shared_ptr<State> state)
{
    if (state->entries) {
        co_return std::nullopt;
    }
    // Named: a capturing lambda written inside a co_await expression is destroyed twice by
    // GCC 12.
    auto job = [folder = state->folder]() -> StoreResult<Entries> {
        try {
            return loadEntries(folder);
        } catch (const std::exception& e) {
            return std::unexpected(StoreError::io(QString::fromUtf8(e.what()), folder));
        }
    };
    StoreResult<Entries> loaded = co_await runBlocking(std::move(job));
    if (!loaded) {
        co_return loaded.error();
    }
    state->entries = std::move(*loaded);
    co_return std::nullopt;
}

QCoro::Task<StoreStatus> FileSecureStore::save(std::shared_ptr<State> state, Entries entries)
{
    auto job = [folder = state->folder, entries]() -> StoreStatus {
        try {
            return saveEntries(folder, entries);
        } catch (const std::exception& e) {
            return StoreError::io(QString::fromUtf8(e.what()), folder);
        }
    };
    StoreStatus saved = co_await runBlocking(std::move(job));
    if (!saved) {
        state->entries = std::move(entries);
    }
    co_return saved;
}

QCoro::Task<StoreResult<std::optional<QString>>> FileSecureStore::read(QString name)
{
    std::shared_ptr<State> state = m_state;
    AsyncMutex::Lock lock = co_await state->mutex.lock();
    if (StoreStatus failed = co_await ensureLoaded(state)) {
        co_return std::unexpected(*failed);
    }
    const auto found = state->entries->constFind(name);
    if (found == state->entries->constEnd()) {
        co_return std::optional<QString>{};
    }
    co_return std::optional<QString>(*found);
}

QCoro::Task<StoreStatus> FileSecureStore::write(QString name, QString secret)
{
    std::shared_ptr<State> state = m_state;
    AsyncMutex::Lock lock = co_await state->mutex.lock();
    StoreStatus loaded = co_await ensureLoaded(state);
    if (loaded && loaded->kind != StoreError::Kind::Corrupt) {
        co_return loaded;
    }
    // A damaged file holds nothing that can be read back; a new secret replaces it.
    Entries entries = state->entries.value_or(Entries{});
    entries.insert(name, secret);
    co_return co_await save(state, std::move(entries));
}

QCoro::Task<StoreStatus> FileSecureStore::remove(QString name)
{
    std::shared_ptr<State> state = m_state;
    AsyncMutex::Lock lock = co_await state->mutex.lock();
    StoreStatus loaded = co_await ensureLoaded(state);
    if (loaded && loaded->kind != StoreError::Kind::Corrupt) {
        co_return loaded;
    }
    Entries entries = state->entries.value_or(Entries{});
    if (!loaded && !entries.contains(name)) {
        co_return std::nullopt;
    }
    entries.remove(name);
    co_return co_await save(state, std::move(entries));
}

} // namespace ondrel::secure
