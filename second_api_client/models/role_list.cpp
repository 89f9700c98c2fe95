#include "second_api_client/models/role_list.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {

wire::WireResult<transfer::List<Role>> roleListFromJson(const nlohmann::ordered_json& json)
{
    return transfer::fromJson<transfer::List<Role>>(json);
}

wire::WireResult<nlohmann::ordered_json> roleListToJson(const transfer::List<Role>& roles)
{
    return transfer::toJson(roles);
}

Role roleFromJson(const QString& text)
{
    return static_cast<Role>(transfer::enumSchemaOf<Role>().match(text));
}

} // namespace ondrel::second_api_client
