#pragma once

// Plain C++ and the standard library only: the Windows host builds this folder with its own
// toolchain and no Qt.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ondrel::channels {

class ChannelValue;

namespace detail {
// Whether `T` is exactly one of a variant's alternatives (no construction is tried, so a type
// that holds ChannelValue can ask about itself).
template <typename T, typename Variant> struct IsAlternative;
template <typename T, typename... Ts> struct IsAlternative<T, std::variant<Ts...>>
{
    static constexpr bool value = (std::is_same_v<T, Ts> || ...);
};
} // namespace detail

// A map with text keys, in insertion order (the order is what goes over the channel). Keys are
// unique: `set` replaces the value of a key already present.
class ChannelMap
{
public:
    ChannelMap() = default;
    ChannelMap(std::initializer_list<std::pair<std::string, ChannelValue>> entries);

    std::size_t size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    const std::string& keyAt(std::size_t index) const { return m_keys[index]; }
    const ChannelValue& valueAt(std::size_t index) const;

    // Null for a missing key.
    const ChannelValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    ChannelMap& set(std::string key, ChannelValue value);

    // A map of the keys and values at the same positions (the shorter list decides), or the
    // first key found twice.
    static std::expected<ChannelMap, std::string> fromEntries(std::vector<std::string> keys,
                                                              std::vector<ChannelValue> values);

    // The same keys with equal values, in any order.
    bool operator==(const ChannelMap& other) const;

private:
    std::vector<std::string> m_keys;
    std::vector<ChannelValue> m_values;
};

// One value that crosses a method channel: null, a boolean, a 32- or 64-bit integer, a double,
// UTF-8 text, an array of bytes, 32-bit or 64-bit integers or doubles, a list of values, or a map
// with text keys. The two integer widths are kinds of their own, as on the wire.
class ChannelValue
{
public:
    enum class Kind {
        null,
        boolean,
        int32,
        int64,
        float64,
        text,
        bytes,
        int32Array,
        int64Array,
        float64Array,
        list,
        map
    };
    using List = std::vector<ChannelValue>;
    using Bytes = std::vector<std::uint8_t>;
    // In the order of `Kind`.
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                                 std::string, Bytes, std::vector<std::int32_t>,
                                 std::vector<std::int64_t>, std::vector<double>, List, ChannelMap>;

    ChannelValue() = default;
    // Exactly one of the stored types (an `int` is the 32-bit kind, `std::int64_t` the 64-bit
    // one); no silent widening or narrowing from other types.
    template <typename T>
    requires detail::IsAlternative<std::decay_t<T>, Storage>::value ChannelValue(T&& value)
        : m_storage(std::in_place_type<std::decay_t<T>>, std::forward<T>(value))
    {}
    ChannelValue(const char* text) : m_storage(std::in_place_type<std::string>, text) {}
    ChannelValue(std::string_view text) : m_storage(std::in_place_type<std::string>, text) {}

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    bool isNull() const { return kind() == Kind::null; }
    const Storage& storage() const { return m_storage; }

    // The value when it is of that exact type, else null.
    template <typename T> const T* get() const { return std::get_if<T>(&m_storage); }

    const bool* boolean() const { return get<bool>(); }
    const std::string* text() const { return get<std::string>(); }
    const List* list() const { return get<List>(); }
    const ChannelMap* map() const { return get<ChannelMap>(); }
    // Either integer kind, as 64 bits; false for any other kind.
    bool toInt64(std::int64_t& out) const;

    // Ordinary value equality: doubles compare as numbers (NaN differs from itself, -0.0 equals
    // 0.0); compare encoded bytes for bit-exact sameness.
    bool operator==(const ChannelValue& other) const = default;

private:
    Storage m_storage;
};

// The name of a kind, for messages ("int64", "map").
std::string_view kindName(ChannelValue::Kind kind);

} // namespace ondrel::channels
