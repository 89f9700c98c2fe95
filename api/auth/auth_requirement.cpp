#include "api/auth/auth_requirement.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

Result<AuthRequirement> AuthRequirement::fromJson(const nlohmann::ordered_json& json)
{
    json::JsonReader reader(json, QStringLiteral("AuthRequirement"));
    AuthRequirement requirement;
    requirement.workspaceId = reader.optString("workspace_id").value_or(QString());
    auto provider = reader.optString("authentication_provider_id");
    if (!provider) {
        provider = reader.optString("scim_provider");
    }
    requirement.authenticationProviderId = provider.value_or(QString());
    requirement.workspaceName = reader.optString("workspace_name");
    requirement.keycloakIdpAlias = reader.optString("keycloak_idp_alias");
    return reader.finish(std::move(requirement));
}

} // namespace ondrel
