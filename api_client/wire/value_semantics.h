#pragma once

#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"

#include <QString>
#include <cstdint>

// Equality, hash and text form of wire values, one generic walk for every record of the family.
namespace ondrel::wire {

// The hash combination of the family: Jenkins one-at-a-time held to 29 bits.
inline constexpr std::uint32_t kHashMask = (1u << 29) - 1;
inline std::uint32_t hashCombine(std::uint32_t hash, std::uint32_t value)
{
    hash = (hash + value) & kHashMask;
    hash = (hash + ((hash & 0x7FFFF) << 10)) & kHashMask;
    return hash ^ (hash >> 6);
}
inline std::uint32_t hashFinish(std::uint32_t hash)
{
    hash = (hash + ((hash & 0x3FFFFFF) << 3)) & kHashMask;
    hash ^= hash >> 11;
    return (hash + ((hash & 0x3FFF) << 15)) & kHashMask;
}

// What an unset field contributes to its record's hash.
inline constexpr std::uint32_t kUnsetHash = 2011;

bool valueEquals(const Value& a, const Value& b, const TypeDescriptor& type);
std::uint32_t valueHash(const Value& value, const TypeDescriptor& type);
// Appends the value's text form; records indent by the current depth of this thread.
void appendText(QString& out, const Value& value, const TypeDescriptor& type);

bool recordEquals(const RecordData& a, const RecordData& b);
std::uint32_t recordHash(const RecordData& record);
QString recordText(const RecordData& record);

// Number helpers shared with `Number`: equal numbers hash alike whatever their form.
std::uint32_t integerHash(qint64 value);
std::uint32_t realHash(double value);
bool integerEqualsReal(qint64 integer, double real);
QString integerText(qint64 value);
QString realText(double value);

} // namespace ondrel::wire
