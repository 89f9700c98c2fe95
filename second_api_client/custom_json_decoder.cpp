#include "second_api_client/custom_json_decoder.h"

#include "second_api_client/generated_mapping.h"

#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace ondrel::second_api_client {

namespace {

using Json = nlohmann::ordered_json;
using Kind = AnswerType::Kind;

// What `decode` gives before it is handed over: a decoded transfer object, a list of decoded
// values, or a value left as it came.
struct Decoded
{
    std::variant<wire::RecordRef, std::vector<Decoded>, const Json*> value;
};

QString describe(const Decoded& decoded)
{
    if (std::holds_alternative<wire::RecordRef>(decoded.value)) {
        return std::get<wire::RecordRef>(decoded.value)->schema->className();
    }
    if (std::holds_alternative<std::vector<Decoded>>(decoded.value)) {
        return QStringLiteral("a list");
    }
    switch (std::get<const Json*>(decoded.value)->type()) {
    case Json::value_t::object:
        return QStringLiteral("an object");
    case Json::value_t::string:
        return QStringLiteral("a string");
    case Json::value_t::boolean:
        return QStringLiteral("a boolean");
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        return QStringLiteral("a number");
    }
}

wire::WireError doesNotFit(const QString& expected, const QString& got)
{
    return wire::WireError::typeError(
        QStringLiteral("the answer does not fit %1: got %2").arg(expected, got));
}

// "Already a T": a boolean for bool, a string for String, anything for untyped, an object for a
// map; a transfer object only once decoded.
bool isItem(const Decoded& decoded, const AnswerType& type)
{
    if (const auto* record = std::get_if<wire::RecordRef>(&decoded.value)) {
        return type.item && (*record)->schema == type.item;
    }
    if (std::holds_alternative<std::vector<Decoded>>(decoded.value)) {
        return type.kind == Kind::untyped;
    }
    const Json& json = *std::get<const Json*>(decoded.value);
    switch (type.kind) {
    case Kind::boolean:
        return json.is_boolean();
    case Kind::text:
        return json.is_string();
    case Kind::untyped:
        return true;
    case Kind::map:
        return json.is_object();
    case Kind::transferObject:
    case Kind::transferObjectList:
        return false;
    }
    return false;
}

class Run
{
public:
    Run(const GeneratedMapping& mapping, const AnswerType& type) : m_mapping(mapping), m_type(type)
    {}

    wire::WireResult<Decoded> decode(const Json& entity) const
    {
        if (entity.is_array()) {
            std::vector<Decoded> items;
            for (const Json& element : entity) {
                if (element.is_null()) {
                    continue;
                }
                wire::WireResult<Decoded> item = decode(element);
                if (!item) {
                    return item;
                }
                if (!isItem(*item, m_type)) {
                    return wire::wireFailure(doesNotFit(m_type.itemName(), describe(*item)));
                }
                items.push_back(std::move(*item));
            }
            return Decoded{std::move(items)};
        }
        if (m_type.kind == Kind::untyped || m_type.kind == Kind::map || !entity.is_object()) {
            return Decoded{&entity};
        }
        if (m_type.kind == Kind::boolean && entity.is_boolean()) {
            return Decoded{&entity};
        }
        if (m_type.kind == Kind::text && entity.is_string()) {
            return Decoded{&entity};
        }
        const TransferReader reader = m_type.item ? m_mapping.find(*m_type.item) : nullptr;
        if (!reader) {
            return wire::wireFailure(wire::WireError::stateError(
                CustomJsonDecoder::missingFactoryText(m_type.itemName())));
        }
        wire::WireResult<wire::RecordRef> record = reader(entity);
        if (!record) {
            return wire::wireFailure(std::move(record.error()));
        }
        return Decoded{std::move(*record)};
    }

private:
    const GeneratedMapping& m_mapping;
    const AnswerType& m_type;
};

// Arrays of an untyped answer have lost their null elements; everything else is as it came.
Json untypedJson(const Decoded& decoded)
{
    if (const auto* items = std::get_if<std::vector<Decoded>>(&decoded.value)) {
        Json array = Json::array();
        for (const Decoded& item : *items) {
            array.push_back(untypedJson(item));
        }
        return array;
    }
    return *std::get<const Json*>(decoded.value);
}

wire::WireResult<wire::Value> handOver(const AnswerType& type, const Decoded& decoded)
{
    const auto* items = std::get_if<std::vector<Decoded>>(&decoded.value);
    switch (type.kind) {
    case Kind::transferObject:
        if (const auto* record = std::get_if<wire::RecordRef>(&decoded.value)) {
            return wire::Value(*record);
        }
        return wire::wireFailure(doesNotFit(type.itemName(), describe(decoded)));
    case Kind::transferObjectList: {
        if (!items) {
            return wire::wireFailure(
                doesNotFit(QStringLiteral("List<%1>").arg(type.itemName()), describe(decoded)));
        }
        std::vector<wire::Value> values;
        values.reserve(items->size());
        for (const Decoded& item : *items) {
            values.emplace_back(std::get<wire::RecordRef>(item.value));
        }
        return wire::Value(
            wire::ListRef(std::make_shared<const wire::ListData>(std::move(values))));
    }
    case Kind::boolean:
    case Kind::text:
    case Kind::map: {
        if (items || !isItem(decoded, type)) {
            return wire::wireFailure(doesNotFit(type.itemName(), describe(decoded)));
        }
        const Json& json = *std::get<const Json*>(decoded.value);
        if (type.kind == Kind::boolean) {
            return wire::Value(json.get<bool>());
        }
        if (type.kind == Kind::text) {
            const auto& text = json.get_ref<const std::string&>();
            return wire::Value(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
        return wire::Value(wire::JsonValue(json));
    }
    case Kind::untyped:
        return wire::Value(wire::JsonValue(untypedJson(decoded)));
    }
    return wire::wireFailure(doesNotFit(type.itemName(), describe(decoded)));
}

} // namespace

CustomJsonDecoder::CustomJsonDecoder(const GeneratedMapping& mapping) : m_mapping(&mapping) {}

wire::WireResult<wire::Value> CustomJsonDecoder::decode(const AnswerType& type,
                                                        const Json& entity) const
{
    const Run run(*m_mapping, type);
    wire::WireResult<Decoded> decoded = run.decode(entity);
    if (!decoded) {
        return wire::wireFailure(std::move(decoded.error()));
    }
    return handOver(type, *decoded);
}

wire::WireResult<wire::Value> CustomJsonDecoder::decodeText(const AnswerType& type,
                                                            const QString& text) const
{
    switch (type.kind) {
    case Kind::text:
        return wire::Value(text);
    case Kind::untyped:
        return wire::Value(wire::JsonValue(Json(text.toStdString())));
    default:
        return wire::wireFailure(doesNotFit(type.kind == Kind::transferObjectList
                                                ? QStringLiteral("List<%1>").arg(type.itemName())
                                                : type.itemName(),
                                            QStringLiteral("text that is not JSON")));
    }
}

QString CustomJsonDecoder::missingFactoryText(const QString& typeName)
{
    return QStringLiteral("Could not find factory for type %1. Is '%1: %1.fromJsonFactory' "
                          "included in the CustomJsonDecoder instance creation in bootstrapper?")
        .arg(typeName);
}

const CustomJsonDecoder& jsonDecoder()
{
    static const CustomJsonDecoder decoder(generatedMapping());
    return decoder;
}

} // namespace ondrel::second_api_client
