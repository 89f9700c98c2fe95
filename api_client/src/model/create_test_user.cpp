#include "api_client/src/model/create_test_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateTestUser)
} // namespace ondrel::api_client
