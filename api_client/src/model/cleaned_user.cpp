#include "api_client/src/model/cleaned_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CleanedUser)
} // namespace ondrel::api_client
