#include "api_client/src/model/create_contact_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(CreateContactInfo)
} // namespace ondrel::api_client
