#include "api_client/frame/parameter_encoders.h"

#include <nlohmann/json.hpp>

namespace ondrel::api_client {

namespace {

QString textOf(const nlohmann::ordered_json& json)
{
    if (json.is_string()) {
        return QString::fromStdString(json.get<std::string>());
    }
    if (json.is_null()) {
        return {};
    }
    return QString::fromStdString(json.dump());
}

} // namespace

wire::WireResult<QString> encodeQueryParameter(const wire::Serializers& registry,
                                               const wire::Value& value,
                                               const wire::TypeDescriptor& type)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    }
    wire::WireResult<nlohmann::ordered_json> json = registry.serialize(value, type);
    if (!json) {
        return wire::wireFailure(std::move(json.error()));
    }
    return textOf(*json);
}

wire::WireResult<QStringList> encodeCollectionQueryParameter(const wire::Serializers& registry,
                                                             const wire::Value& value,
                                                             const wire::TypeDescriptor& type)
{
    const auto* list = std::get_if<wire::ListRef>(&value);
    if (type.kind != wire::Kind::list || !list) {
        return wire::wireFailure(wire::WireError::invalidArgument(
            QStringLiteral("value"),
            QStringLiteral("Invalid value passed to encodeCollectionQueryParameter")));
    }
    QStringList values;
    for (const wire::Value& item : (*list)->items) {
        wire::WireResult<QString> text = encodeQueryParameter(registry, item, *type.item);
        if (!text) {
            return wire::wireFailure(std::move(text.error()));
        }
        values << *text;
    }
    return values;
}

wire::WireResult<QString> encodeFormParameter(const wire::Serializers& registry,
                                              const wire::Value& value,
                                              const wire::TypeDescriptor& type)
{
    wire::WireResult<nlohmann::ordered_json> json = registry.serialize(value, type);
    if (!json) {
        return wire::wireFailure(std::move(json.error()));
    }
    return textOf(*json);
}

} // namespace ondrel::api_client
