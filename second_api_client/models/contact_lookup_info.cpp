#include "second_api_client/models/contact_lookup_info.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ContactLookupInfo)
}
