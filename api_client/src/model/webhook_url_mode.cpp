#include "api_client/src/model/webhook_url_mode.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(WebhookUrlMode)
} // namespace ondrel::api_client
