#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace ondrel {

// A lookup that cannot be served: nothing registered for the type (and name), a factory that
// gave nothing, or a registration that needs itself to be built.
class LocatorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The readable name of a type, for messages ("ondrel::MessageRepository").
std::string demangledTypeName(const std::type_info& type);

// Finds the services of the application by type, optionally by type and instance name.
//
// - A factory builds a new instance on every `get`.
// - A lazy singleton is built by the first `get` and shared afterwards.
// - A singleton is handed over ready-made at registration.
// Dispose hooks belong to the two singleton kinds and run only for instances that exist; `reset`
// runs them newest first, so an instance is disposed before whatever it was built from.
//
// Registering a type (and name) again replaces the earlier registration; an instance it had
// created is disposed first. `unregister` does the same and forgets the registration. Factories
// may `get` other types; a registration that (indirectly) needs itself fails with LocatorError
// instead of recursing forever. Destroying a Locator resets it.
//
// Each Locator is self-contained. The application's one belongs to its wiring code, the only code
// that reads it: the classes it builds are given what they use in their constructors.
class Locator
{
public:
    template <typename T> using Factory = std::function<std::shared_ptr<T>()>;
    template <typename T> using Dispose = std::function<void(T&)>;

    Locator();
    ~Locator();
    Locator(const Locator&) = delete;
    Locator& operator=(const Locator&) = delete;

    template <typename T> void registerFactory(Factory<T> factory, const QString& name = {})
    {
        add(typeid(T), name, Kind::factory, erase<T>(std::move(factory)), nullptr, {});
    }

    template <typename T>
    void registerLazySingleton(Factory<T> factory, Dispose<T> dispose = {},
                               const QString& name = {})
    {
        add(typeid(T), name, Kind::lazySingleton, erase<T>(std::move(factory)), nullptr,
            erase<T>(std::move(dispose)));
    }

    // Throws LocatorError for a null instance.
    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance, Dispose<T> dispose = {},
                           const QString& name = {})
    {
        add(typeid(T), name, Kind::singleton, {}, std::move(instance),
            erase<T>(std::move(dispose)));
    }

    // Throws LocatorError naming the type (and name) when nothing is registered for it, or when
    // its factory returns null.
    template <typename T> std::shared_ptr<T> get(const QString& name = {})
    {
        return std::static_pointer_cast<T>(resolve(typeid(T), name));
    }

    template <typename T> bool isRegistered(const QString& name = {}) const
    {
        return contains(typeid(T), name);
    }

    // The instance `get` would give, or null when nothing is registered for the type (and name).
    // A registration that cannot be served still throws as `get` does.
    template <typename T> std::shared_ptr<T> getIfRegistered(const QString& name = {})
    {
        return isRegistered<T>(name) ? get<T>(name) : nullptr;
    }

    // Returns whether there was a registration to remove.
    template <typename T> bool unregister(const QString& name = {})
    {
        return remove(typeid(T), name);
    }

    // Disposes every created singleton, newest first, then forgets all registrations.
    void reset();

private:
    enum class Kind { factory, lazySingleton, singleton };
    using ErasedFactory = std::function<std::shared_ptr<void>()>;
    using ErasedDispose = std::function<void(void*)>;

    template <typename T> static ErasedFactory erase(Factory<T> factory)
    {
        if (!factory) {
            return {};
        }
        return [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
    }

    template <typename T> static ErasedDispose erase(Dispose<T> dispose)
    {
        if (!dispose) {
            return {};
        }
        return
            [dispose = std::move(dispose)](void* instance) { dispose(*static_cast<T*>(instance)); };
    }

    void add(std::type_index type, const QString& name, Kind kind, ErasedFactory factory,
             std::shared_ptr<void> instance, ErasedDispose dispose);
    std::shared_ptr<void> resolve(std::type_index type, const QString& name);
    bool contains(std::type_index type, const QString& name) const;
    bool remove(std::type_index type, const QString& name);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace ondrel
