#pragma once

#include "domain/core/result.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// The sign-in a workspace requires: its id, the identity provider to use and how it is shown.
struct AuthRequirement
{
    QString workspaceId;
    QString authenticationProviderId;
    std::optional<QString> workspaceName;
    std::optional<QString> keycloakIdpAlias;

    // A missing workspace id or provider id reads as empty text ("scim_provider" stands in for a
    // missing "authentication_provider_id"); a value of another type fails.
    static Result<AuthRequirement> fromJson(const nlohmann::ordered_json& json);

    bool operator==(const AuthRequirement&) const = default;
};

} // namespace ondrel
