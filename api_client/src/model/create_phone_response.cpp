#include "api_client/src/model/create_phone_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreatePhoneResponse)
} // namespace ondrel::api_client
