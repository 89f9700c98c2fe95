#include "api_client/src/model/app_webhooks_url_mode_enum.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AppWebhooksUrlModeEnum)
} // namespace ondrel::api_client
