#include "api_client/src/model/subscribed_user.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SubscribedUser)
} // namespace ondrel::api_client
