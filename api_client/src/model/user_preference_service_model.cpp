#include "api_client/src/model/user_preference_service_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserPreferenceServiceModel)
} // namespace ondrel::api_client
