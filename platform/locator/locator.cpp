#include "platform/locator/locator.h"

#include <QDebug>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace ondrel {

namespace {

std::string demangle(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

using Key = std::pair<std::type_index, QString>;

std::string describe(const Key& key)
{
    std::string text = demangle(key.first.name());
    if (!key.second.isEmpty()) {
        text += " named \"" + key.second.toStdString() + "\"";
    }
    return text;
}

} // namespace

std::string demangledTypeName(const std::type_info& type)
{
    return demangle(type.name());
}

struct Locator::Impl
{
    struct Entry
    {
        Kind kind = Kind::factory;
        ErasedFactory factory;
        std::shared_ptr<void> instance;
        ErasedDispose dispose;
        std::uint64_t id = 0;  // tells a registration from a later one under the same key
        bool creating = false; // its factory is running: a nested request for it is a cycle
    };
    struct Created
    {
        Key key;
        std::uint64_t id;
    };

    // Recursive: factories and dispose hooks may use the locator themselves.
    std::recursive_mutex mutex;
    std::map<Key, Entry> entries;
    std::vector<Created> created; // singletons in the order their instances came to be
    std::uint64_t nextId = 1;

    Entry* find(const Key& key, std::uint64_t id)
    {
        auto it = entries.find(key);
        return it != entries.end() && it->second.id == id ? &it->second : nullptr;
    }

    static void dispose(const Key& key, Entry& entry)
    {
        if (!entry.instance || !entry.dispose) {
            return;
        }
        try {
            entry.dispose(entry.instance.get());
        } catch (const std::exception& e) {
            qWarning().noquote() << "Locator: disposing" << QString::fromStdString(describe(key))
                                 << "failed:" << e.what();
        } catch (...) {
            qWarning().noquote() << "Locator: disposing" << QString::fromStdString(describe(key))
                                 << "failed";
        }
    }

    // Disposes and drops one registration; its instance is released last.
    void removeEntry(std::map<Key, Entry>::iterator it)
    {
        Key key = it->first;
        Entry entry = std::move(it->second);
        entries.erase(it);
        std::erase_if(created, [&](const Created& c) { return c.key == key && c.id == entry.id; });
        dispose(key, entry);
    }
};

Locator::Locator() : m_impl(std::make_unique<Impl>()) {}

Locator::~Locator()
{
    reset();
}

void Locator::add(std::type_index type, const QString& name, Kind kind, ErasedFactory factory,
                  std::shared_ptr<void> instance, ErasedDispose dispose)
{
    Key key{type, name};
    if (kind == Kind::singleton ? instance == nullptr : !factory) {
        throw LocatorError("Locator: registration of " + describe(key) +
                           (kind == Kind::singleton ? " has no instance" : " has no factory"));
    }
    std::lock_guard lock(m_impl->mutex);
    if (auto it = m_impl->entries.find(key); it != m_impl->entries.end()) {
        m_impl->removeEntry(it);
    }
    Impl::Entry entry;
    entry.kind = kind;
    entry.factory = std::move(factory);
    entry.instance = std::move(instance);
    entry.dispose = std::move(dispose);
    entry.id = m_impl->nextId++;
    if (kind == Kind::singleton) {
        m_impl->created.push_back({key, entry.id});
    }
    m_impl->entries.insert_or_assign(key, std::move(entry));
}

std::shared_ptr<void> Locator::resolve(std::type_index type, const QString& name)
{
    Key key{type, name};
    std::lock_guard lock(m_impl->mutex);
    auto it = m_impl->entries.find(key);
    if (it == m_impl->entries.end()) {
        throw LocatorError("Locator: nothing registered for " + describe(key));
    }
    Impl::Entry& entry = it->second;
    if (entry.instance) {
        return entry.instance;
    }
    if (entry.creating) {
        throw LocatorError("Locator: " + describe(key) + " depends on itself");
    }
    const std::uint64_t id = entry.id;
    const Kind kind = entry.kind;
    // A copy: the factory may re-register its own key while it runs.
    const ErasedFactory factory = entry.factory;
    entry.creating = true;
    std::shared_ptr<void> made;
    try {
        made = factory();
    } catch (...) {
        if (Impl::Entry* same = m_impl->find(key, id)) {
            same->creating = false;
        }
        throw;
    }
    Impl::Entry* same = m_impl->find(key, id);
    if (same != nullptr) {
        same->creating = false;
    }
    if (!made) {
        throw LocatorError("Locator: the factory of " + describe(key) + " returned nothing");
    }
    if (kind == Kind::lazySingleton && same != nullptr) {
        same->instance = made;
        m_impl->created.push_back({key, id});
    }
    return made;
}

bool Locator::contains(std::type_index type, const QString& name) const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->entries.contains(Key{type, name});
}

bool Locator::remove(std::type_index type, const QString& name)
{
    std::lock_guard lock(m_impl->mutex);
    auto it = m_impl->entries.find(Key{type, name});
    if (it == m_impl->entries.end()) {
        return false;
    }
    m_impl->removeEntry(it);
    return true;
}

void Locator::reset()
{
    std::lock_guard lock(m_impl->mutex);
    // Newest first, and re-read after every hook: a hook may still create something, which is
    // then disposed before the older instances.
    std::vector<std::shared_ptr<void>> released;
    while (!m_impl->created.empty()) {
        Impl::Created last = m_impl->created.back();
        m_impl->created.pop_back();
        if (Impl::Entry* entry = m_impl->find(last.key, last.id)) {
            Impl::dispose(last.key, *entry);
            released.push_back(std::move(entry->instance));
        }
    }
    m_impl->entries.clear();
    // Instances go in the same order as their hooks ran.
    for (auto& instance : released) {
        instance.reset();
    }
}

} // namespace ondrel
