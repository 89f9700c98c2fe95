#include "domain/users/role_assignment.h"

#include <nlohmann/json.hpp>

namespace ondrel {

Role roleFromCollaboratorRole(CollaboratorRole role)
{
    return enumFromText(kRoleNames, enumToText(kCollaboratorRoleTexts, role))
        .value_or(Role::unknown);
}

json::Json RoleAssignment::toJson() const
{
    json::Json out = json::object();
    json::putEnum(out, "value_type", kUniqueValueTypeNames, valueType);
    json::put(out, "unique_value", uniqueValue);
    json::putEnum(out, "role", kRoleNames, role);
    json::put(out, "required_for_active_span", requiredForActiveSpan);
    return out;
}

} // namespace ondrel
