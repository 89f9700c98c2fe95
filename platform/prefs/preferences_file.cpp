#include "platform/prefs/preferences_file.h"

#include "platform/async/completer.h"
#include "platform/async/run_blocking.h"
#include "platform/docstore/atomic_file.h"
#include "platform/json/json_tree.h"

#include <QFile>
#include <exception>
#include <nlohmann/json.hpp>

namespace ondrel::prefs {

namespace {

// The file's text read into the tree; not JSON reads as discarded.
Json treeOf(const QByteArray& bytes)
{
    return json::parseTree(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                           json::kAnyDepth)
        .value_or(Json::value_t::discarded);
}

bool isObjectText(const QByteArray& bytes)
{
    return treeOf(bytes).is_object();
}

struct Loaded
{
    Json object = Json::object();
    PreferencesFile::LoadReport report;
};

StoreResult<Loaded> loadFile(const QString& path)
{
    auto read = docstore::AtomicFile::read(path, isObjectText, true);
    Loaded loaded;
    if (!read) {
        if (read.error().kind != StoreError::Kind::Corrupt) {
            return std::unexpected(read.error());
        }
        // Neither the file nor its backup can be read. Starting empty beats refusing to start,
        // but the damaged file is kept for a person to look at.
        const QString aside = path + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(path, aside);
        loaded.report.startedEmpty = true;
        return loaded;
    }
    if (!*read) {
        return loaded;
    }
    const QByteArray& bytes = (*read)->bytes;
    loaded.object = treeOf(bytes);
    loaded.report.recoveredFromBackup = (*read)->fromBackup;
    return loaded;
}

} // namespace

std::shared_ptr<PreferencesFile> PreferencesFile::create(QString path)
{
    return std::shared_ptr<PreferencesFile>(new PreferencesFile(std::move(path)));
}

PreferencesFile::PreferencesFile(QString path)
    : m_path(std::move(path)), m_object(std::make_unique<Json>(Json::object()))
{
    docstore::AtomicFile::WriteOptions options;
    options.keepBackup = true;
    m_writer = docstore::CoalescingFileWriter::create(m_path, options);
}

PreferencesFile::~PreferencesFile() = default;

QCoro::Task<StoreResult<PreferencesFile::LoadReport>> PreferencesFile::load()
{
    auto self = shared_from_this();
    // Named: a capturing lambda written inside a co_await expression is destroyed twice by
    // GCC 12.
    auto job = [path = m_path]() -> StoreResult<Loaded> {
        try {
            return loadFile(path);
        } catch (const std::exception& e) {
            return std::unexpected(StoreError::io(QString::fromUtf8(e.what()), path));
        }
    };
    StoreResult<Loaded> loaded = co_await runBlocking(std::move(job));
    if (!loaded) {
        co_return std::unexpected(loaded.error());
    }
    *m_object = std::move(loaded->object);
    for (const QString& key : keys()) {
        changed(key);
    }
    co_return loaded->report;
}

bool PreferencesFile::contains(const QString& key) const
{
    return m_object->contains(key.toStdString());
}

std::optional<Json> PreferencesFile::value(const QString& key) const
{
    const auto found = m_object->find(key.toStdString());
    if (found == m_object->end()) {
        return std::nullopt;
    }
    return *found;
}

QStringList PreferencesFile::keys() const
{
    QStringList keys;
    for (const auto& item : m_object->items()) {
        keys.push_back(QString::fromStdString(item.key()));
    }
    return keys;
}

QCoro::Task<StoreStatus> PreferencesFile::persist(bool dropBackup)
{
    const std::string text = m_object->dump(-1, ' ', false, Json::error_handler_t::replace);
    return m_writer->write(QByteArray::fromStdString(text), dropBackup);
}

QCoro::Task<StoreStatus> PreferencesFile::setValue(QString key, Json value)
{
    auto self = shared_from_this();
    const std::string name = key.toStdString();
    const auto found = m_object->find(name);
    const bool same = found != m_object->end() && *found == value;
    (*m_object)[name] = std::move(value);
    if (!same) {
        changed(key);
    }
    co_return co_await persist();
}

QCoro::Task<StoreStatus> PreferencesFile::remove(QString key)
{
    auto self = shared_from_this();
    if (m_object->erase(key.toStdString()) > 0) {
        changed(key);
    }
    co_return co_await persist();
}

QCoro::Task<StoreStatus> PreferencesFile::removeAll(QStringList keys)
{
    auto self = shared_from_this();
    for (const QString& key : keys) {
        if (m_object->erase(key.toStdString()) > 0) {
            changed(key);
        }
    }
    co_return co_await persist(true);
}

QCoro::Task<StoreStatus> PreferencesFile::erase()
{
    auto self = shared_from_this();
    const QStringList removed = keys();
    *m_object = Json::object();
    for (const QString& key : removed) {
        changed(key);
    }
    co_return co_await persist(true);
}

QCoro::Task<StoreStatus> PreferencesFile::flush()
{
    return m_writer->flush();
}

void PreferencesFile::changed(const QString& key)
{
    m_keyChanges.add(key);
    const std::optional<Json> current = value(key);
    std::erase_if(m_watchers, [](const auto& weak) { return weak.expired(); });
    const auto watchers = m_watchers;
    for (const auto& weak : watchers) {
        if (auto watcher = weak.lock(); watcher && watcher->key == key) {
            watcher->deliver(current);
        }
    }
}

Stream<std::optional<Json>> PreferencesFile::watch(QString key)
{
    using Value = std::optional<Json>;
    std::weak_ptr<PreferencesFile> weakSelf = weak_from_this();
    return ::ondrel::detail::makeStream<Value>(
        [weakSelf, key](const std::shared_ptr<::ondrel::detail::Sink<Value>>& sink) {
            auto self = weakSelf.lock();
            if (!self) {
                ::ondrel::detail::completeLater(sink);
                return;
            }
            const auto loop = ::ondrel::detail::LoopPoster::current();
            std::weak_ptr<::ondrel::detail::Sink<Value>> weakSink = sink;
            auto watcher = std::make_shared<Watcher>();
            watcher->key = key;
            watcher->deliver = [loop, weakSink](const Value& value) {
                loop.post([weakSink, value] {
                    if (auto target = weakSink.lock()) {
                        target->deliver(value);
                    }
                });
            };
            watcher->deliver(self->value(key));
            self->m_watchers.push_back(watcher);
            sink->hold(watcher);
        });
}

} // namespace ondrel::prefs
