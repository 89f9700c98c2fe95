#include "api_client/src/model/user_preference_category.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(UserPreferenceCategory)
} // namespace ondrel::api_client
