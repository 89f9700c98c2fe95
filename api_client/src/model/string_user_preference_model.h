#pragma once

#include "api_client/src/model/user_preference_category.h"
#include "api_client/src/model/user_preference_name.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A user preference whose value is text.
#define ONDREL_WIRE_FIELDS_StringUserPreferenceModel(F)                                            \
    F(UserPreferenceCategory, category, "category", required)                                      \
    F(UserPreferenceName, nameValue, "name", required)                                             \
    F(QString, value, "value", required)
ONDREL_WIRE_RECORD(StringUserPreferenceModel)

} // namespace ondrel::api_client
