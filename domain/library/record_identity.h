#pragma once

#include <atomic>
#include <cstdint>

namespace ondrel {

// The equality of a record that is "equal only to itself": copies of one record (the same value
// passed along) are equal, two records built separately are not, whatever their fields hold.
class RecordIdentity
{
public:
    RecordIdentity() : m_id(next()) {}

    bool operator==(const RecordIdentity&) const = default;

private:
    static std::uint64_t next()
    {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    std::uint64_t m_id;
};

} // namespace ondrel
