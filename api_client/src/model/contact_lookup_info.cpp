#include "api_client/src/model/contact_lookup_info.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ContactLookupInfo)
} // namespace ondrel::api_client
