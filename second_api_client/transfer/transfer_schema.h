#pragma once

#include "api_client/wire/record_schema.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The schemas of the second client's transfer objects and enumerations. They reuse the first
// client's schema classes (storage, builders, equality and hash are shared) and add what the
// second family reads and writes differently.
namespace ondrel::transfer {

// The presence column of a transfer object's field table.
enum class Presence : std::uint8_t {
    // Reading fails when the key is missing or null; the builder refuses to build without it.
    required,
    // Missing and null read as null; null is written as null.
    optional,
    // Never null once read: lists and maps read missing or null as empty, enumerations and
    // fields with a declared default read a missing (or, for an enumeration, non-text) value as
    // that default.
    always,
    // Written as null whatever the object holds.
    alwaysNull,
};

// The presence of the shared runtime that gives a field its accessor type, build check and
// write rule (`alwaysNull` is the field row's own flag on top).
constexpr wire::Presence wirePresence(Presence presence, bool isCollection)
{
    if (isCollection) {
        return wire::Presence::always;
    }
    switch (presence) {
    case Presence::required:
    case Presence::always:
        return wire::Presence::required;
    case Presence::optional:
        return wire::Presence::requiredNullable;
    case Presence::alwaysNull:
        return wire::Presence::optional;
    }
    return wire::Presence::optional;
}

// One transfer object's field table. Every record type reached from a transfer object is a
// transfer object (the declaration macros check it), so the codec may look at any nested
// record's schema as this class.
class TransferSchema final : public wire::RecordSchema
{
public:
    TransferSchema(const char* className, std::initializer_list<wire::FieldRow> fields,
                   Defaults defaults, BuilderFactory newBuilder);

    // What the family adds to the field hash so two classes with equal fields hash apart.
    std::uint32_t classHash() const { return m_classHash; }

    static const TransferSchema& of(const wire::RecordSchema& schema)
    {
        return static_cast<const TransferSchema&>(schema);
    }

private:
    std::uint32_t m_classHash;
};

// One enumeration of the family: `swaggerGeneratedUnknown` first (ordinal 0, no wire text), then
// the named values in the order of the value map. The shared base appends a constant of its own
// after them; no transfer enumeration ever holds it.
class TransferEnumSchema final : public wire::EnumSchema
{
public:
    TransferEnumSchema(const char* name, std::initializer_list<wire::EnumConstant> constants);

    // Named values, 1 to namedCount().
    int namedCount() const { return count() - 2; }
    // The first named value whose wire text equals `text` when both are lower-cased; 0
    // (`swaggerGeneratedUnknown`) when none does.
    int match(const QString& text) const;
    // "MessageV2Status.accountDeleted".
    QString textForm(int ordinal) const;

    static const TransferEnumSchema& of(const wire::EnumSchema& schema)
    {
        return static_cast<const TransferEnumSchema&>(schema);
    }

private:
    std::vector<QString> m_lowerWire;
};

} // namespace ondrel::transfer
