#include "api_client/src/model/who_am_i_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WhoAmIResponse)
} // namespace ondrel::api_client
