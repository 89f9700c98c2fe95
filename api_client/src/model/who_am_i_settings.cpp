#include "api_client/src/model/who_am_i_settings.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WhoAmISettings)
} // namespace ondrel::api_client
