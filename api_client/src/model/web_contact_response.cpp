#include "api_client/src/model/web_contact_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(WebContactResponse)
} // namespace ondrel::api_client
