#pragma once

#include "api_client/wire/wire_types.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

// Declaring a record or an enumeration of the wire family. See docs/idioms.md, "Wire models".
//
// A record is one field table, an X-macro named ONDREL_WIRE_FIELDS_<Name>, one row per field in
// schema order:   F(type, fieldName, "wire_key", presence[, default | wire::secret])
// then ONDREL_WIRE_RECORD(<Name>) in the header and ONDREL_WIRE_RECORD_DEFINE(<Name>) in the .cpp.
// An enumeration is ONDREL_WIRE_VALUES_<Name> with rows V(valueName, "wire text"), then
// ONDREL_WIRE_ENUM(<Name>) in the header and ONDREL_WIRE_ENUM_DEFINE(<Name>) (or
// ONDREL_WIRE_NUMERIC_ENUM_DEFINE) in the .cpp. The fallback `unknownDefaultOpenApi` is added.

namespace ondrel::wire {

// The fifth column of a field row that holds a secret (a stream key, a token) instead of a
// default: `F(QString, streamKey, "stream_key", required, wire::secret)`. The text form prints
// the field masked; reading and writing are unchanged.
struct SecretMark
{
};
inline constexpr SecretMark secret{};

constexpr bool isSecretMark()
{
    return false;
}
template <class V> constexpr bool isSecretMark(const V&)
{
    return std::is_same_v<V, SecretMark>;
}

// Sets a field's default; the secret mark is no default.
template <class V, class Set> void setFieldDefault(const V& value, Set&& set)
{
    if constexpr (!std::is_same_v<V, SecretMark>) {
        set(value);
    }
}

} // namespace ondrel::wire

// The macros below are class bodies: clang-format reads them as statements and breaks their
// access labels and constraints, so they keep the layout written here.
// clang-format off
#define ONDREL_WIRE_INDEX_(T, name, key, presence, ...) k_##name,

#define ONDREL_WIRE_GETTER_(T, name, key, presence, ...)                                          \
    ::ondrel::wire::FieldType<T, ::ondrel::wire::Presence::presence> name() const                 \
    {                                                                                              \
        return ::ondrel::wire::getField<T, ::ondrel::wire::Presence::presence>(slot(k_##name));    \
    }

#define ONDREL_WIRE_BUILDER_ACCESSORS_(T, name, key, presence, ...)                               \
    typename ::ondrel::wire::BuilderField<T>::Ref name()                                          \
    {                                                                                              \
        return ::ondrel::wire::BuilderField<T>::get(*this, k_##name);                              \
    }                                                                                              \
    template <class U>                                                                             \
        requires ::ondrel::wire::AssignableField<T, U>                                             \
    Self_& name(U&& value)                                                                         \
    {                                                                                              \
        ::ondrel::wire::BuilderField<T>::set(*this, k_##name, T(std::forward<U>(value)));          \
        return *this;                                                                              \
    }                                                                                              \
    Self_& name(const std::optional<T>& value)                                                     \
    {                                                                                              \
        if (value) {                                                                               \
            ::ondrel::wire::BuilderField<T>::set(*this, k_##name, *value);                         \
        } else {                                                                                   \
            ::ondrel::wire::BuilderField<T>::clear(*this, k_##name);                               \
        }                                                                                          \
        return *this;                                                                              \
    }

// The record class and its builder, for every family on this runtime. FIELDS is the field table,
// Base the record's base class (RecordBase or a family's class derived from it), GETTER the row
// macro of a field's accessor, EXTRA(Name) further public members of the record.
#define ONDREL_WIRE_RECORD_CLASSES_(Name, FIELDS, Base, GETTER, EXTRA)                             \
    class Name##Builder;                                                                           \
    const ::ondrel::wire::RecordSchema& wireRecordSchema_##Name();                                 \
    class Name final : public Base                                                                 \
    {                                                                                              \
        enum : int { FIELDS(ONDREL_WIRE_INDEX_) };                                                 \
                                                                                                   \
    public:                                                                                        \
        using Builder = Name##Builder;                                                             \
        static const ::ondrel::wire::RecordSchema& schema() { return wireRecordSchema_##Name(); }  \
        /* A new builder (defaults applied), `update` applied to it, then `build`. */              \
        template <class F> static ::ondrel::wire::WireResult<Name> make(F&& update);               \
        /* A builder holding this record; nothing is copied until a field is touched. */           \
        Name##Builder toBuilder() const;                                                           \
        EXTRA(Name)                                                                                \
        friend bool operator==(const Name& a, const Name& b) { return a.equals(b); }               \
        FIELDS(GETTER)                                                                             \
                                                                                                   \
    private:                                                                                       \
        friend struct ::ondrel::wire::RecordAccess;                                                \
        explicit Name(::ondrel::wire::RecordRef data) : Base(std::move(data)) {}                   \
    };                                                                                             \
    constexpr auto ondrelWireRecordSchemaFn(const Name*)                                           \
    {                                                                                              \
        return &wireRecordSchema_##Name;                                                           \
    }                                                                                              \
    class Name##Builder final : public ::ondrel::wire::BuilderCore                                 \
    {                                                                                              \
        using Self_ = Name##Builder;                                                               \
        enum : int { FIELDS(ONDREL_WIRE_INDEX_) };                                                 \
                                                                                                   \
    public:                                                                                        \
        Name##Builder() : BuilderCore(wireRecordSchema_##Name()) { applyDefaults(); }              \
        FIELDS(ONDREL_WIRE_BUILDER_ACCESSORS_)                                                     \
        Self_& replace(const Name& record)                                                         \
        {                                                                                          \
            replaceRecord(record.wireRef());                                                       \
            return *this;                                                                          \
        }                                                                                          \
        template <class F> Self_& update(F&& operation)                                            \
        {                                                                                          \
            std::forward<F>(operation)(*this);                                                     \
            return *this;                                                                          \
        }                                                                                          \
        ::ondrel::wire::WireResult<Name> build()                                                   \
        {                                                                                          \
            return ::ondrel::wire::RecordAccess::build<Name>(*this);                               \
        }                                                                                          \
                                                                                                   \
    private:                                                                                       \
        friend class Name;                                                                         \
        explicit Name##Builder(const Name& held)                                                   \
            : BuilderCore(wireRecordSchema_##Name(), held.wireRef())                               \
        {}                                                                                         \
    };                                                                                             \
    inline Name##Builder Name::toBuilder() const                                                   \
    {                                                                                              \
        return Name##Builder(*this);                                                               \
    }                                                                                              \
    template <class F>::ondrel::wire::WireResult<Name> Name::make(F&& update)                      \
    {                                                                                              \
        Name##Builder builder;                                                                     \
        std::forward<F>(update)(builder);                                                          \
        return builder.build();                                                                    \
    }

// The schema function of a record: the table (ROW per field), the defaults (DEFAULT per field,
// set through the builder's setters; none while `hasDefaults` is false) and the builder factory,
// made once as a `Schema` (RecordSchema or a family's class derived from it).
#define ONDREL_WIRE_RECORD_SCHEMA_(Name, FIELDS, Schema, ROW, DEFAULT, hasDefaults)                  \
    const ::ondrel::wire::RecordSchema& wireRecordSchema_##Name()                                    \
    {                                                                                                \
        static const Schema schema(                                                                \
            #Name, {FIELDS(ROW)},                                                                  \
            (hasDefaults) ? +[](::ondrel::wire::BuilderCore& core) {                               \
                [[maybe_unused]] auto& builder = static_cast<Name##Builder&>(core);                \
                FIELDS(DEFAULT)                                                                    \
            }                                                                                      \
                          : nullptr,                                                               \
            +[]() -> ::ondrel::wire::BuilderCore* { return new Name##Builder; }); \
        return schema;                                                                               \
    }

#define ONDREL_WIRE_NO_MEMBERS_(Name)

#define ONDREL_WIRE_RECORD(Name)                                                                   \
    ONDREL_WIRE_RECORD_CLASSES_(Name, ONDREL_WIRE_FIELDS_##Name, ::ondrel::wire::RecordBase,       \
                                ONDREL_WIRE_GETTER_, ONDREL_WIRE_NO_MEMBERS_)

#define ONDREL_WIRE_FIELD_ROW_(T, name, key, presence, ...)                                      \
    ::ondrel::wire::FieldRow{#name, key, &::ondrel::wire::typeOf<T>,                             \
                              ::ondrel::wire::Presence::presence, false,                         \
                              ::ondrel::wire::isSecretMark(__VA_ARGS__)},
#define ONDREL_WIRE_DEFAULT_(T, name, key, presence, ...)                                        \
    __VA_OPT__(::ondrel::wire::setFieldDefault(                                                  \
        __VA_ARGS__, [&builder](const auto& value) { builder.name(value); });)
#define ONDREL_WIRE_HAS_DEFAULT_(T, name, key, presence, ...) __VA_OPT__(|| true)

#define ONDREL_WIRE_RECORD_DEFINE(Name)                                                            \
    ONDREL_WIRE_RECORD_SCHEMA_(Name, ONDREL_WIRE_FIELDS_##Name, ::ondrel::wire::RecordSchema,      \
                               ONDREL_WIRE_FIELD_ROW_, ONDREL_WIRE_DEFAULT_,                       \
                               false ONDREL_WIRE_FIELDS_##Name(ONDREL_WIRE_HAS_DEFAULT_))

#define ONDREL_WIRE_ENUM_CONSTANT_(id, text) id,
#define ONDREL_WIRE_ENUM_ENTRY_(id, text) ::ondrel::wire::EnumConstant{#id, text},

#define ONDREL_WIRE_ENUM(Name)                                                                     \
    enum class Name : ::std::uint16_t {                                                            \
        ONDREL_WIRE_VALUES_##Name(ONDREL_WIRE_ENUM_CONSTANT_) unknownDefaultOpenApi                \
    };                                                                                             \
    const ::ondrel::wire::EnumSchema& wireEnumSchema_##Name();                                     \
    constexpr auto ondrelWireEnumSchemaFn(const Name*) { return &wireEnumSchema_##Name; }

#define ONDREL_WIRE_ENUM_DEFINE_WITH_FALLBACK_(Name, fallbackText)                                 \
    const ::ondrel::wire::EnumSchema& wireEnumSchema_##Name()                                      \
    {                                                                                              \
        static const ::ondrel::wire::EnumSchema schema(                                            \
            #Name, {ONDREL_WIRE_VALUES_##Name(ONDREL_WIRE_ENUM_ENTRY_)}, fallbackText);            \
        return schema;                                                                             \
    }
#define ONDREL_WIRE_ENUM_DEFINE(Name)                                                              \
    ONDREL_WIRE_ENUM_DEFINE_WITH_FALLBACK_(Name, "unknown_default_open_api")
// Wire texts that are numbers ("1", "2"): value names n1, n2, and the fallback text "11184809".
#define ONDREL_WIRE_NUMERIC_ENUM_DEFINE(Name) ONDREL_WIRE_ENUM_DEFINE_WITH_FALLBACK_(Name, "11184809")
// clang-format on
