#pragma once

#include "api_client/wire/record_schema.h"
#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"
#include "api_client/wire/wire_types.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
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

    // The same as text, without a tree in between (see `readJsonText` / `writeJsonText`): what
    // reading the parsed text gives, and the text dumping `serialize`'s tree gives.
    WireResult<Value> deserializeText(std::string_view text, const TypeDescriptor& type) const;
    WireResult<QByteArray> serializeText(const Value& value, const TypeDescriptor& type) const;

    // Typed forms: T is any field type (a record, an enumeration, List<Label>, QString, ...).
    // (J only defers the use of the JSON type to where nlohmann/json.hpp is included.)
    template <class T, class J = nlohmann::ordered_json> WireResult<J> toJson(const T& value) const
    {
        return serialize(ValueTraits<T>::put(value), typeOf<T>);
    }
    // JSON null fails here; read a std::optional<T> to accept it.
    template <class T, class J = nlohmann::ordered_json> WireResult<T> fromJson(const J& json) const
    {
        return typed<T>(deserialize(json, typeOf<typename StripOptional<T>::type>));
    }

    // Straight from and to JSON text: answers are read as they are parsed, records written as
    // text. Same results and failures as the tree forms; text that is not JSON fails as
    // "Malformed JSON at byte N".
    template <class T> WireResult<T> fromJsonText(std::string_view text) const
    {
        return typed<T>(deserializeText(text, typeOf<typename StripOptional<T>::type>));
    }
    template <class T> WireResult<T> fromJsonText(const QByteArray& text) const
    {
        return fromJsonText<T>(
            std::string_view(text.constData(), static_cast<size_t>(text.size())));
    }
    template <class T> WireResult<QByteArray> toJsonText(const T& value) const
    {
        return serializeText(ValueTraits<T>::put(value), typeOf<T>);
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

    // A value read as T: null is refused unless T is optional.
    template <class T> static WireResult<T> typed(WireResult<Value> value)
    {
        if (!value) {
            return wireFailure(std::move(value.error()));
        }
        if constexpr (!isOptional<T>) {
            if (!isSet(*value)) {
                return wireFailure(nullRefused(typeOf<T>));
            }
        }
        return ValueTraits<T>::get(*value);
    }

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

// Records straight from JSON text (an answer's bytes) and straight to it.
template <class T> WireResult<T> fromJsonText(std::string_view text)
{
    return Serializers::instance().template fromJsonText<T>(text);
}
template <class T> WireResult<T> fromJsonText(const QByteArray& text)
{
    return Serializers::instance().template fromJsonText<T>(text);
}
template <class T> WireResult<QByteArray> toJsonText(const T& value)
{
    return Serializers::instance().toJsonText(value);
}

namespace detail {
// Generated at build time from the model headers (api_client/src/model): every record and
// enumeration declared there.
void collectGeneratedModels(std::vector<const RecordSchema*>& records,
                            std::vector<const EnumSchema*>& enums);
} // namespace detail

} // namespace ondrel::wire
