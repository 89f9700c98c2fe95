#include "api_client/src/model/number_user_preference_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(NumberUserPreferenceModel)
} // namespace ondrel::api_client
