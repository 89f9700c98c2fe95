#pragma once

#include "second_api_client/models/role_assignment_role.h"
#include "second_api_client/models/role_assignment_value_type.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One invited member of a conversation being created or changed, and the role they get.
// `requiredForActiveSpan` is always sent as true.
#define ONDREL_TRANSFER_FIELDS_RoleAssignment(F)                                                   \
    F(RoleAssignmentValueType, valueType, "value_type", always)                                    \
    F(QString, uniqueValue, "unique_value", required)                                              \
    F(RoleAssignmentRole, role, "role", always)                                                    \
    F(bool, requiredForActiveSpan, "required_for_active_span", always, true)
ONDREL_TRANSFER_OBJECT(RoleAssignment)

} // namespace ondrel::second_api_client
