#include "platform/channels/channel_value.h"

#include <algorithm>
#include <numeric>

namespace ondrel::channels {

ChannelMap::ChannelMap(std::initializer_list<std::pair<std::string, ChannelValue>> entries)
{
    for (const auto& [key, value] : entries) {
        set(key, value);
    }
}

const ChannelValue& ChannelMap::valueAt(std::size_t index) const
{
    return m_values[index];
}

const ChannelValue* ChannelMap::find(std::string_view key) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            return &m_values[i];
        }
    }
    return nullptr;
}

ChannelMap& ChannelMap::set(std::string key, ChannelValue value)
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_values[i] = std::move(value);
            return *this;
        }
    }
    m_keys.push_back(std::move(key));
    m_values.push_back(std::move(value));
    return *this;
}

std::expected<ChannelMap, std::string> ChannelMap::fromEntries(std::vector<std::string> keys,
                                                               std::vector<ChannelValue> values)
{
    const std::size_t count = std::min(keys.size(), values.size());
    keys.resize(count);
    values.resize(count);
    // Sorted positions find a repeated key in n log n, where `set` would take n squared.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (keys[order[i]] == keys[order[i - 1]]) {
            return std::unexpected(keys[order[i]]);
        }
    }
    ChannelMap map;
    map.m_keys = std::move(keys);
    map.m_values = std::move(values);
    return map;
}

bool ChannelMap::operator==(const ChannelMap& other) const
{
    if (size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const ChannelValue* theirs = other.find(m_keys[i]);
        if (theirs == nullptr || !(*theirs == m_values[i])) {
            return false;
        }
    }
    return true;
}

bool ChannelValue::toInt64(std::int64_t& out) const
{
    if (const auto* small = get<std::int32_t>()) {
        out = *small;
        return true;
    }
    if (const auto* large = get<std::int64_t>()) {
        out = *large;
        return true;
    }
    return false;
}

std::string_view kindName(ChannelValue::Kind kind)
{
    switch (kind) {
    case ChannelValue::Kind::null:
        return "null";
    case ChannelValue::Kind::boolean:
        return "bool";
    case ChannelValue::Kind::int32:
        return "int32";
    case ChannelValue::Kind::int64:
        return "int64";
    case ChannelValue::Kind::float64:
        return "float64";
    case ChannelValue::Kind::text:
        return "text";
    case ChannelValue::Kind::bytes:
        return "bytes";
    case ChannelValue::Kind::int32Array:
        return "int32 array";
    case ChannelValue::Kind::int64Array:
        return "int64 array";
    case ChannelValue::Kind::float64Array:
        return "float64 array";
    case ChannelValue::Kind::list:
        return "list";
    case ChannelValue::Kind::map:
        return "map";
    }
    return "unknown";
}

} // namespace ondrel::channels
