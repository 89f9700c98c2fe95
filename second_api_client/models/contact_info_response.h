#pragma once

#include "second_api_client/models/contact_lookup_info.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The matches of contact discovery.
#define ONDREL_TRANSFER_FIELDS_ContactInfoResponse(F)                                              \
    F(transfer::List<ContactLookupInfo>, contacts, "contacts", always)
ONDREL_TRANSFER_OBJECT(ContactInfoResponse)

} // namespace ondrel::second_api_client
