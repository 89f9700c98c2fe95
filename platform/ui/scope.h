#pragma once

#include <QString>
#include <memory>
#include <typeindex>
#include <typeinfo>

class QWidget;

namespace ondrel::ui {

namespace detail {
void provideEntry(QWidget* at, std::type_index type, std::shared_ptr<void> value);
bool withdrawEntry(QWidget* at, std::type_index type, const void* value);
// The nearest entry of `type` at `from` or above it (from its parent when `above`).
std::shared_ptr<void> findEntry(const QWidget* from, std::type_index type, bool above);
// The entry of `type` provided at `at` itself.
std::shared_ptr<void> entryAt(const QWidget* at, std::type_index type);
[[noreturn]] void missingEntry(const QWidget* from, const std::type_info& type);
} // namespace detail

// Values provided to a widget subtree, found by walking `parentWidget()` upwards: the nearest
// provider wins. Entries are typed (one per type and widget; providing again replaces) and die with
// the widget they were provided at. Lookups never subscribe: a value that changes is provided as a
// BehaviorSubject<T> and its stream bound. Widgets are constructed with their parent, so a
// constructor can already look things up. Event-loop thread only.
class Scope
{
public:
    // Owning: the widget keeps `value` alive while the entry stands.
    template <typename T> static void provide(QWidget* at, std::shared_ptr<T> value)
    {
        detail::provideEntry(at, typeid(T), std::shared_ptr<void>(std::move(value)));
    }
    // Not owning: `value` outlives the widget (a process-wide controller at the app root).
    template <typename T> static void provide(QWidget* at, T& value)
    {
        detail::provideEntry(at, typeid(T), std::shared_ptr<void>(std::shared_ptr<void>(), &value));
    }
    // Withdraws the entry of T at `at` if it is still `value`.
    template <typename T> static bool withdraw(QWidget* at, const T* value)
    {
        return detail::withdrawEntry(at, typeid(T), value);
    }

    // The nearest T at `from` or above, or null.
    template <typename T> static T* find(const QWidget* from)
    {
        return static_cast<T*>(detail::findEntry(from, typeid(T), false).get());
    }
    template <typename T> static std::shared_ptr<T> findShared(const QWidget* from)
    {
        return std::static_pointer_cast<T>(detail::findEntry(from, typeid(T), false));
    }
    // The T provided at `at` itself (not above), or null.
    template <typename T> static std::shared_ptr<T> findAt(const QWidget* at)
    {
        return std::static_pointer_cast<T>(detail::entryAt(at, typeid(T)));
    }
    // The nearest T; a missing one is a programming error and stops the program with its type.
    template <typename T> static T& require(const QWidget* from)
    {
        if (T* value = find<T>(from)) {
            return *value;
        }
        detail::missingEntry(from, typeid(T));
    }
    // Whether a T is provided strictly above `from` (its own entries do not count).
    template <typename T> static bool providedAbove(const QWidget* from)
    {
        return detail::findEntry(from, typeid(T), true) != nullptr;
    }
};

} // namespace ondrel::ui
