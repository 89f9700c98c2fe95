#pragma once

#include "api_client/src/model/boolean_user_preference_model.h"
#include "api_client/src/model/number_user_preference_model.h"
#include "api_client/src/model/string_user_preference_model.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// All stored preferences of the signed-in user, by value type. The text list is optional: an unset
// list and an empty one are different values.
#define ONDREL_WIRE_FIELDS_UserPreferenceServiceModel(F)                                           \
    F(wire::List<BooleanUserPreferenceModel>, booleanPreferences, "boolean_preferences", always)   \
    F(wire::List<NumberUserPreferenceModel>, numberPreferences, "number_preferences", always)      \
    F(wire::List<StringUserPreferenceModel>, stringPreferences, "string_preferences", optional)
ONDREL_WIRE_RECORD(UserPreferenceServiceModel)

} // namespace ondrel::api_client
