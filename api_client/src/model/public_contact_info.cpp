#include "api_client/src/model/public_contact_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(PublicContactInfo)
} // namespace ondrel::api_client
