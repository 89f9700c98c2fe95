#include "api_client/wire/serializers.h"

#include "api_client/wire/wire_codec.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel::wire {

namespace {
// The standard value serializers and the client's own, by wire name. The ISO 8601 date-time
// serializer is the only one under "DateTime".
const QStringList& standardNames()
{
    static const QStringList names = {
        QStringLiteral("bool"), QStringLiteral("int"),    QStringLiteral("double"),
        QStringLiteral("num"),  QStringLiteral("String"), QStringLiteral("JsonObject"),
        QStringLiteral("list"), QStringLiteral("map"),    QStringLiteral("DateTime"),
        QStringLiteral("Date"), QStringLiteral("OneOf"),  QStringLiteral("Null"),
    };
    return names;
}
} // namespace

const Serializers& Serializers::instance()
{
    static const Serializers registry;
    return registry;
}

Serializers::Serializers()
{
    detail::collectGeneratedModels(m_records, m_enums);
    // A later registration under the same name replaces an earlier one.
    for (const RecordSchema* record : m_records) {
        m_recordsByName[record->className()] = record;
    }
    for (const EnumSchema* enumeration : m_enums) {
        m_enumsByName[enumeration->name()] = enumeration;
    }
}

WireResult<nlohmann::ordered_json> Serializers::serialize(const Value& value,
                                                          const TypeDescriptor& type) const
{
    return writeJson(wireCodecPolicy(), value, type);
}

WireResult<Value> Serializers::deserialize(const nlohmann::ordered_json& json,
                                           const TypeDescriptor& type) const
{
    return readJson(wireCodecPolicy(), json, type);
}

WireResult<RecordRef> Serializers::deserializeRecord(const nlohmann::ordered_json& json,
                                                     const RecordSchema& schema) const
{
    return readJsonRecord(wireCodecPolicy(), json, schema);
}

WireResult<nlohmann::ordered_json> Serializers::serializeRecord(const RecordRef& record) const
{
    return writeJsonRecord(wireCodecPolicy(), *record);
}

WireResult<Value> Serializers::deserializeText(std::string_view text,
                                               const TypeDescriptor& type) const
{
    return readJsonText(wireCodecPolicy(), text, type);
}

WireResult<QByteArray> Serializers::serializeText(const Value& value,
                                                  const TypeDescriptor& type) const
{
    WireResult<std::string> text = writeJsonText(wireCodecPolicy(), value, type);
    if (!text) {
        return wireFailure(std::move(text.error()));
    }
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}

WireError Serializers::nullRefused(const TypeDescriptor& type)
{
    return WireError::deserialization(type.name(),
                                      WireError::typeError(QStringLiteral("null is not a value")));
}

const RecordSchema* Serializers::recordNamed(QStringView wireName) const
{
    const auto it = m_recordsByName.find(wireName.toString());
    return it == m_recordsByName.end() ? nullptr : it->second;
}

const EnumSchema* Serializers::enumNamed(QStringView wireName) const
{
    const auto it = m_enumsByName.find(wireName.toString());
    return it == m_enumsByName.end() ? nullptr : it->second;
}

bool Serializers::hasSerializerNamed(QStringView wireName) const
{
    return recordNamed(wireName) || enumNamed(wireName) ||
           standardNames().contains(wireName.toString());
}

} // namespace ondrel::wire
