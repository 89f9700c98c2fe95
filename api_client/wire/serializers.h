#pragma once

#include "api_client/wire/record_schema.h"
#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"
#include "api_client/wire/wire_types.h"

#include <QString>
#include <QStringView>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace ondrel::wire {

// The serializer registry of the first REST client (`standardSerializers`): every record and
// enumeration of the family by wire name, the standard value serializers, the ISO 8601 date-time
// serializer "DateTime", `DateSerializer` ("Date") and the one-of serializer, with the JSON
// object form on top. Made once, at first use, and never changed after; safe to share between
// threads.
//
// Reading drops the null members of an object read as a record (so null reads as absent), keeps
// them in maps, holds a JSON value as received, reads "NaN", "INF" and "-INF" as numbers, and
// wraps every failure in "Deserializing to '<type>' failed due to: ", one layer per level.
// Writing keeps schema order, writes null for unset always-written fields, refuses local
// date-times, and writes not-a-number and the infinities as those three strings.
class Serializers
{
public:
    static const Serializers& instance();

    WireResult<nlohmann::ordered_json> serialize(const Value& value,
                                                 const TypeDescriptor& type) const;
    WireResult<Value> deserialize(const nlohmann::ordered_json& json,
                                  const TypeDescriptor& type) const;

    // A record by its schema (for code that walks the registry rather than naming a type).
    WireResult<RecordRef> deserializeRecord(const nlohmann::ordered_json& json,
                                            const RecordSchema& schema) const;
    WireResult<nlohmann::ordered_json> serializeRecord(const RecordRef& record) const;

    // Typed forms: T is any field type (a record, an enumeration, List<Label>, QString, ...).
    // (J only defers the use of the JSON type to where nlohmann/json.hpp is included.)
    template <class T, class J = nlohmann::ordered_json> WireResult<J> toJson(const T& value) const
    {
        return serialize(ValueTraits<T>::put(value), typeOf<T>);
    }
    // JSON null fails here; read a std::optional<T> to accept it.
    template <class T, class J = nlohmann::ordered_json> WireResult<T> fromJson(const J& json) const
    {
        if constexpr (isOptional<T>) {
            WireResult<Value> value = deserialize(json, typeOf<typename StripOptional<T>::type>);
            if (!value) {
                return wireFailure(std::move(value.error()));
            }
            return ValueTraits<T>::get(*value);
        } else {
            WireResult<Value> value = deserialize(json, typeOf<T>);
            if (!value) {
                return wireFailure(std::move(value.error()));
            }
            if (!isSet(*value)) {
                return wireFailure(nullRefused(typeOf<T>));
            }
            return ValueTraits<T>::get(*value);
        }
    }

    // Lookups by wire name: records, enumerations and the standard serializers ("String",
    // "DateTime", "Date", ...).
    const RecordSchema* recordNamed(QStringView wireName) const;
    const EnumSchema* enumNamed(QStringView wireName) const;
    bool hasSerializerNamed(QStringView wireName) const;
    const std::vector<const RecordSchema*>& records() const { return m_records; }
    const std::vector<const EnumSchema*>& enums() const { return m_enums; }

private:
    Serializers();
    static WireError nullRefused(const TypeDescriptor& type);

    std::vector<const RecordSchema*> m_records;
    std::vector<const EnumSchema*> m_enums;
    std::map<QString, const RecordSchema*> m_recordsByName;
    std::map<QString, const EnumSchema*> m_enumsByName;
};

template <class T, class J = nlohmann::ordered_json> WireResult<J> toJson(const T& value)
{
    return Serializers::instance().toJson(value);
}

template <class T, class J = nlohmann::ordered_json> WireResult<T> fromJson(const J& json)
{
    return Serializers::instance().template fromJson<T>(json);
}

namespace detail {
// Generated at build time from the model headers (api_client/src/model): every record and
// enumeration declared there.
void collectGeneratedModels(std::vector<const RecordSchema*>& records,
                            std::vector<const EnumSchema*>& enums);
} // namespace detail

} // namespace ondrel::wire
