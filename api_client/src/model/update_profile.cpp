#include "api_client/src/model/update_profile.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateProfile)
} // namespace ondrel::api_client
