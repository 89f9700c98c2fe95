#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Contact discovery: one hash per phone number or e-mail address of the address book. Sent
// only.
#define ONDREL_TRANSFER_FIELDS_CreateContactInfo(F)                                                \
    F(transfer::List<QString>, hashedValues, "hashed_values", always)
ONDREL_TRANSFER_OBJECT(CreateContactInfo)

} // namespace ondrel::second_api_client
