#include "second_api_client/models/get_user_ids_by_reverse_lookup.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(GetUserIdsByReverseLookup)

wire::WireResult<GetUserIdsByReverseLookup> reverseLookupOf(GetUserIdsByReverseLookupType type,
                                                            const QStringList& values)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& value : values) {
        list.push_back(value.toStdString());
    }
    const wire::JsonValue json(std::move(list));
    GetUserIdsByReverseLookupBuilder builder;
    builder.type(type);
    switch (type) {
    case GetUserIdsByReverseLookupType::email:
        builder.emails(json);
        break;
    case GetUserIdsByReverseLookupType::phone:
        builder.phones(json);
        break;
    case GetUserIdsByReverseLookupType::ondrelLink:
    case GetUserIdsByReverseLookupType::name:
        builder.names(json);
        break;
    case GetUserIdsByReverseLookupType::swaggerGeneratedUnknown:
        return wire::wireFailure(wire::WireError::invalidArgument(
            QStringLiteral("type"), QStringLiteral("a look-up needs a known kind of value")));
    }
    return builder.build();
}

QStringList reverseLookupValues(const GetUserIdsByReverseLookup& lookup)
{
    std::optional<wire::JsonValue> list;
    switch (lookup.type()) {
    case GetUserIdsByReverseLookupType::email:
        list = lookup.emails();
        break;
    case GetUserIdsByReverseLookupType::phone:
        list = lookup.phones();
        break;
    case GetUserIdsByReverseLookupType::ondrelLink:
    case GetUserIdsByReverseLookupType::name:
        list = lookup.names();
        break;
    case GetUserIdsByReverseLookupType::swaggerGeneratedUnknown:
        break;
    }
    QStringList values;
    if (!list || !list->get().is_array()) {
        return values;
    }
    for (const auto& item : list->get()) {
        if (item.is_string()) {
            values << QString::fromStdString(item.get<std::string>());
        }
    }
    return values;
}

} // namespace ondrel::second_api_client
