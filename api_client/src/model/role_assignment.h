#pragma once

#include "api_client/src/model/role.h"
#include "api_client/src/model/unique_value_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One person with a role, as sent when people are put into a conversation or an async
// meeting.
#define ONDREL_WIRE_FIELDS_RoleAssignment(F)                                                       \
    F(UniqueValueType, valueType, "value_type", required)                                          \
    F(QString, uniqueValue, "unique_value", required)                                              \
    F(Role, role, "role", required)                                                                \
    F(bool, requiredForActiveSpan, "required_for_active_span", optionalNullable)
ONDREL_WIRE_RECORD(RoleAssignment)

} // namespace ondrel::api_client
