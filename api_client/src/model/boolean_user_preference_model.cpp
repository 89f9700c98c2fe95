#include "api_client/src/model/boolean_user_preference_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(BooleanUserPreferenceModel)
} // namespace ondrel::api_client
