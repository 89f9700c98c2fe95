#pragma once

#include "api_client/wire/record_base.h"
#include "api_client/wire/wire_types.h"
#include "second_api_client/transfer/transfer_codec.h"
#include "second_api_client/transfer/transfer_schema.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <type_traits>
#include <vector>

namespace ondrel::transfer {

using wire::List;
using wire::Map;
using wire::WireResult;

// The base of every transfer object: an immutable value shared by handle (copies are cheap), with
// equality over every field in table order, a hash that also tells the class, and `toJson`. The
// family has no text form: whole objects are never logged.
class TransferObject : public wire::RecordBase
{
public:
    std::uint32_t hash() const
    {
        return RecordBase::hash() ^ TransferSchema::of(wireSchema()).classHash();
    }

    // The object's JSON form: every key in table order (see transfer_codec.h). Fails only on a
    // number that is not finite, or an unknown value inside a list of enumerations.
    template <class J = nlohmann::ordered_json> WireResult<J> toJson() const
    {
        return writeObjectAs<J>(wireRef());
    }

protected:
    explicit TransferObject(wire::RecordRef data) : RecordBase(std::move(data)) {}

private:
    using RecordBase::toString;
};

template <class T>
concept TransferRecord = std::derived_from<T, TransferObject>;

// Enumerations declared with ONDREL_TRANSFER_ENUM.
template <class E>
concept TransferEnum = wire::WireEnum<E> && requires
{
    ondrelIsTransferEnum(static_cast<const E*>(nullptr));
};

template <TransferEnum E> const TransferEnumSchema& enumSchemaOf()
{
    return TransferEnumSchema::of(wire::typeOf<E>.enumSchema());
}

// The types a field table may name: text, booleans, reals, date-times, any JSON value, transfer
// objects and enumerations, and lists and maps of those.
template <class T> inline constexpr bool isFieldType = false;
template <> inline constexpr bool isFieldType<QString> = true;
template <> inline constexpr bool isFieldType<bool> = true;
template <> inline constexpr bool isFieldType<double> = true;
template <> inline constexpr bool isFieldType<DateTime> = true;
template <> inline constexpr bool isFieldType<wire::JsonValue> = true;
template <TransferRecord R> inline constexpr bool isFieldType<R> = true;
template <TransferEnum E> inline constexpr bool isFieldType<E> = true;
template <class T> inline constexpr bool isFieldType<wire::List<T>> = isFieldType<T>;
template <class T> inline constexpr bool isFieldType<wire::Map<T>> = isFieldType<T>;

template <class T> inline constexpr bool isCollection = false;
template <class T> inline constexpr bool isCollection<wire::List<T>> = true;
template <class T> inline constexpr bool isCollection<wire::Map<T>> = true;

// A field row is well formed: collections and enumerations are `always` (or `alwaysNull`), a plain
// `always` field names its default.
template <class T, Presence P, bool hasDefault>
inline constexpr bool isValidRow = isFieldType<T> &&
                                   ((isCollection<T> || TransferEnum<T>)
                                        ? (P == Presence::always || P == Presence::alwaysNull)
                                        : (P != Presence::always || hasDefault));

// The accessor type of a field: the value for required and always-present fields, an optional
// otherwise.
template <class T, Presence P>
using FieldType = wire::FieldType<T, wirePresence(P, isCollection<T>)>;

// ---- reading and writing typed values

// A transfer object, or a list or map of them, read from JSON by the field rules.
template <class T, class J = nlohmann::ordered_json> WireResult<T> fromJson(const J& json)
{
    if constexpr (TransferRecord<T>) {
        WireResult<wire::RecordRef> record = readObject(json, T::schema());
        if (!record) {
            return wire::wireFailure(std::move(record.error()));
        }
        return wire::RecordAccess::wrap<T>(std::move(*record));
    } else {
        WireResult<wire::Value> value = readValue(json, wire::typeOf<T>);
        if (!value) {
            return wire::wireFailure(std::move(value.error()));
        }
        return wire::ValueTraits<T>::get(*value);
    }
}

template <class T, class J = nlohmann::ordered_json> WireResult<J> toJson(const T& value)
{
    return writeValueAs<J>(wire::ValueTraits<T>::put(value), wire::typeOf<T>);
}

// ---- enumerations

// The wire text; none for `swaggerGeneratedUnknown`, which is written as null.
template <TransferEnum E> std::optional<QString> wireTextOf(E value)
{
    const int ordinal = static_cast<int>(value);
    if (ordinal == 0 || ordinal > enumSchemaOf<E>().namedCount()) {
        return std::nullopt;
    }
    return enumSchemaOf<E>().wireText(ordinal);
}

// "MessageV2Status.accountDeleted", "TextModelType.swaggerGeneratedUnknown".
template <TransferEnum E> QString textFormOf(E value)
{
    return enumSchemaOf<E>().textForm(static_cast<int>(value));
}

// The reading rule of an enumeration field: a text matched ignoring case (no match:
// `swaggerGeneratedUnknown`); anything else, null included, gives `fallback`.
template <TransferEnum E, class J = nlohmann::ordered_json>
E enumFromJson(const J& json, E fallback = E::swaggerGeneratedUnknown)
{
    return static_cast<E>(readEnumOrdinal(json, enumSchemaOf<E>(), static_cast<int>(fallback)));
}

// The named values in declaration order, `swaggerGeneratedUnknown` first.
template <TransferEnum E> std::vector<E> valuesOf()
{
    std::vector<E> values;
    for (int ordinal = 0; ordinal <= enumSchemaOf<E>().namedCount(); ++ordinal) {
        values.push_back(static_cast<E>(ordinal));
    }
    return values;
}

namespace detail {
// Sets a field's default on a new builder: the declared one, else `swaggerGeneratedUnknown` for
// an enumeration, else nothing.
template <class T, class Setter> void setDefault(Setter&& setter)
{
    if constexpr (TransferEnum<T>) {
        setter(T{});
    }
}
template <class T, class Setter, class D> void setDefault(Setter&& setter, D&& value)
{
    setter(T(std::forward<D>(value)));
}
} // namespace detail

} // namespace ondrel::transfer
