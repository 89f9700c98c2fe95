#pragma once

#include "api_client/src/model/user_preference_category.h"
#include "api_client/src/model/user_preference_name.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user preference whose value is a boolean.
#define ONDREL_WIRE_FIELDS_BooleanUserPreferenceModel(F)                                           \
    F(UserPreferenceCategory, category, "category", required)                                      \
    F(UserPreferenceName, nameValue, "name", required)                                             \
    F(bool, value, "value", required)
ONDREL_WIRE_RECORD(BooleanUserPreferenceModel)

} // namespace ondrel::api_client
