#include "api_client/src/model/add_profile.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddProfile)
} // namespace ondrel::api_client
