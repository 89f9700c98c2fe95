#include "api_client/src/model/get_web_contact_parameters.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(GetWebContactParameters)
} // namespace ondrel::api_client
