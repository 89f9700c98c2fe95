#include "api_client/src/model/string_user_preference_model.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(StringUserPreferenceModel)
} // namespace ondrel::api_client
