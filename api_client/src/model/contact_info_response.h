#pragma once

#include "api_client/src/model/contact_lookup_info.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer of a contact look-up, one entry per hashed value.
#define ONDREL_WIRE_FIELDS_ContactInfoResponse(F)                                                  \
    F(wire::List<ContactLookupInfo>, contacts, "contacts", always)
ONDREL_WIRE_RECORD(ContactInfoResponse)

} // namespace ondrel::api_client
