#include "api_client/src/model/contact_info_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ContactInfoResponse)
} // namespace ondrel::api_client
