#pragma once

#include "api_client/wire/wire_macros.h"
#include "second_api_client/transfer/transfer_object.h"

#include <cstdint>
#include <utility>

// Declaring a transfer object or an enumeration of the second client.
//
// A transfer object is one field table, an X-macro named ONDREL_TRANSFER_FIELDS_<Name>, one row per
// field in the order its keys are written:   F(type, fieldName, "json_key", presence[, default])
// then ONDREL_TRANSFER_OBJECT(<Name>) in the header and ONDREL_TRANSFER_OBJECT_DEFINE(<Name>) in
// the .cpp. Presence: `required`, `optional`, `always` (lists, maps and enumerations; any other
// field only with a default) or `alwaysNull` (written as null whatever it holds).
// An enumeration is ONDREL_TRANSFER_VALUES_<Name> with rows V(valueName, "wire text") in the
// order of the value map, then ONDREL_TRANSFER_ENUM(<Name>) and, in the .cpp,
// ONDREL_TRANSFER_ENUM_DEFINE(<Name>). `swaggerGeneratedUnknown` is added, first.
//
// The runtime underneath (storage, builders, equality, hash and the JSON codec) is the first
// client's; this family adds its presence column, its enumeration rules and its codec policy.

#define ONDREL_TRANSFER_GETTER_(T, name, key, presence, ...)                                       \
    ::ondrel::transfer::FieldType<T, ::ondrel::transfer::Presence::presence> name() const          \
    {                                                                                              \
        return ::ondrel::wire::getField<T, ::ondrel::transfer::wirePresence(                       \
                                               ::ondrel::transfer::Presence::presence,             \
                                               ::ondrel::transfer::isCollection<T>)>(              \
            slot(k_##name));                                                                       \
    }

#define ONDREL_TRANSFER_FROM_JSON_(Name)                                                           \
    template <class J = ::nlohmann::ordered_json>                                                  \
    static ::ondrel::wire::WireResult<Name> fromJson(const J& json)                                \
    {                                                                                              \
        return ::ondrel::transfer::fromJson<Name>(json);                                           \
    }

#define ONDREL_TRANSFER_OBJECT(Name)                                                               \
    ONDREL_WIRE_RECORD_CLASSES_(Name, ONDREL_TRANSFER_FIELDS_##Name,                               \
                                ::ondrel::transfer::TransferObject, ONDREL_TRANSFER_GETTER_,       \
                                ONDREL_TRANSFER_FROM_JSON_)

#define ONDREL_TRANSFER_HAS_DEFAULT_(...) (false __VA_OPT__(|| true))

#define ONDREL_TRANSFER_CHECK_(T, name, key, presence, ...)                                        \
    static_assert(::ondrel::transfer::isValidRow<T, ::ondrel::transfer::Presence::presence,        \
                                                 ONDREL_TRANSFER_HAS_DEFAULT_(__VA_ARGS__)>,       \
                  "field " #name                                                                   \
                  ": not a transfer field type, or a presence that does not fit it");

#define ONDREL_TRANSFER_FIELD_ROW_(T, name, key, presence, ...)                                    \
    ::ondrel::wire::FieldRow{                                                                      \
        #name, key, &::ondrel::wire::typeOf<T>,                                                    \
        ::ondrel::transfer::wirePresence(::ondrel::transfer::Presence::presence,                   \
                                         ::ondrel::transfer::isCollection<T>),                     \
        ::ondrel::transfer::Presence::presence == ::ondrel::transfer::Presence::alwaysNull},

#define ONDREL_TRANSFER_DEFAULT_(T, name, key, presence, ...)                                      \
    ::ondrel::transfer::detail::setDefault<T>(                                                     \
        [&builder](auto value) { builder.name(value); } __VA_OPT__(, __VA_ARGS__));

#define ONDREL_TRANSFER_OBJECT_DEFINE(Name)                                                        \
    ONDREL_TRANSFER_FIELDS_##Name(ONDREL_TRANSFER_CHECK_) ONDREL_WIRE_RECORD_SCHEMA_(              \
        Name, ONDREL_TRANSFER_FIELDS_##Name, ::ondrel::transfer::TransferSchema,                   \
        ONDREL_TRANSFER_FIELD_ROW_, ONDREL_TRANSFER_DEFAULT_, true)

#define ONDREL_TRANSFER_ENUM(Name)                                                                 \
    enum class Name : ::std::uint16_t {                                                            \
        swaggerGeneratedUnknown,                                                                   \
        ONDREL_TRANSFER_VALUES_##Name(ONDREL_WIRE_ENUM_CONSTANT_)                                  \
    };                                                                                             \
    const ::ondrel::wire::EnumSchema& wireEnumSchema_##Name();                                     \
    constexpr auto ondrelWireEnumSchemaFn(const Name*)                                             \
    {                                                                                              \
        return &wireEnumSchema_##Name;                                                             \
    }                                                                                              \
    constexpr bool ondrelIsTransferEnum(const Name*)                                               \
    {                                                                                              \
        return true;                                                                               \
    }

#define ONDREL_TRANSFER_ENUM_DEFINE(Name)                                                          \
    const ::ondrel::wire::EnumSchema& wireEnumSchema_##Name()                                      \
    {                                                                                              \
        static const ::ondrel::transfer::TransferEnumSchema schema(                                \
            #Name, {::ondrel::wire::EnumConstant{"swaggerGeneratedUnknown", ""},                   \
                    ONDREL_TRANSFER_VALUES_##Name(ONDREL_WIRE_ENUM_ENTRY_)});                      \
        return schema;                                                                             \
    }
