#pragma once

#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"

#include <QString>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::wire {

class BuilderCore;

// The presence column of a field table.
enum class Presence : std::uint8_t {
    // Build fails while unset; the key is always written. A nested record is built from its own
    // builder, made empty when nobody set it.
    required,
    // No build test; the key is always written, null while unset.
    requiredNullable,
    // Written only while set.
    optional,
    // As optional; the field's type is declared nullable.
    optionalNullable,
    // A list or map that starts empty and is always written ("always, empty when absent").
    always,
};

struct FieldRow
{
    // The record's own field name ("nameValue"); what errors and the text form show.
    const char* name;
    // The JSON member name ("name"), compared exactly.
    std::string_view wireKey;
    const TypeDescriptor* type;
    Presence presence;
    // Written as null whatever the record holds, and never read (a key the service expects but
    // this client never fills).
    bool alwaysNull = false;
    // Printed masked by the text form (stream keys, tokens); read and written as any other field.
    bool secret = false;
};

// One record's field table, with what the generic runtime derives from it. Made once per process
// by the record's generated schema function.
class RecordSchema
{
public:
    using Defaults = void (*)(BuilderCore&);
    using BuilderFactory = BuilderCore* (*)();

    RecordSchema(const char* className, std::initializer_list<FieldRow> fields, Defaults defaults,
                 BuilderFactory newBuilder);

    const QString& className() const { return m_className; }
    const std::vector<FieldRow>& fields() const { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldRow& field(int index) const { return m_fields[static_cast<size_t>(index)]; }
    // A list or map field declared `required` behaves as `always`; this is the effective kind.
    Presence presence(int index) const { return m_presence[static_cast<size_t>(index)]; }
    const QString& fieldName(int index) const { return m_fieldNames[static_cast<size_t>(index)]; }

    // Index of the field with this wire key, or -1. `hint` is tried first (members usually come
    // in schema order).
    int indexOfKey(std::string_view key, int hint) const;
    bool hasNestedRecords() const { return m_hasNestedRecords; }

    // A new builder of the record's generated builder class, defaults applied.
    BuilderCore* newBuilder() const { return m_newBuilder(); }
    void applyDefaults(BuilderCore& builder) const;
    bool hasDefaults() const { return m_defaults != nullptr; }
    // The slot values a new builder starts with; computed once.
    const std::vector<Value>& defaultSlots() const;

private:
    QString m_className;
    std::vector<FieldRow> m_fields;
    std::vector<Presence> m_presence;
    std::vector<QString> m_fieldNames;
    Defaults m_defaults;
    BuilderFactory m_newBuilder;
    bool m_hasNestedRecords = false;
    mutable std::once_flag m_defaultsOnce;
    mutable std::vector<Value> m_defaultSlots;
};

struct EnumConstant
{
    // The C++ constant's name less a trailing "_" (so `private_` prints as "private").
    const char* identifier;
    const char* wireText;
};

// One enumeration's two tables (value name to wire text and back) and its fallback, the last
// constant `unknownDefaultOpenApi`.
class EnumSchema
{
public:
    EnumSchema(const char* name, std::initializer_list<EnumConstant> constants,
               const char* fallbackWireText);

    const QString& name() const { return m_name; }
    int count() const { return static_cast<int>(m_names.size()); }
    int fallback() const { return count() - 1; }
    const QString& valueName(int ordinal) const { return m_names[static_cast<size_t>(ordinal)]; }
    const QString& wireText(int ordinal) const { return m_wire[static_cast<size_t>(ordinal)]; }
    const std::string& wireTextUtf8(int ordinal) const
    {
        return m_wireUtf8[static_cast<size_t>(ordinal)];
    }
    // The constant of this value name; the fallback for any other text (case-sensitive).
    int valueOf(QStringView valueName) const;
    // The read rule: a wire text, else a value name, else the fallback. Never fails.
    int fromWire(std::string_view text) const;

private:
    QString m_name;
    std::vector<QString> m_names;
    std::vector<std::string> m_namesUtf8;
    std::vector<QString> m_wire;
    std::vector<std::string> m_wireUtf8;
};

} // namespace ondrel::wire
