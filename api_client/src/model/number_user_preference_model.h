#pragma once

#include "api_client/src/model/user_preference_category.h"
#include "api_client/src/model/user_preference_name.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user preference whose value is a number, integer or fraction.
#define ONDREL_WIRE_FIELDS_NumberUserPreferenceModel(F)                                            \
    F(UserPreferenceCategory, category, "category", required)                                      \
    F(UserPreferenceName, nameValue, "name", required)                                             \
    F(wire::Number, value, "value", required)
ONDREL_WIRE_RECORD(NumberUserPreferenceModel)

} // namespace ondrel::api_client
