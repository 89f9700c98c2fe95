#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Links a further identity to the signed-in account: the account's service token, then the
// new identity's. Sent only.
#define ONDREL_TRANSFER_FIELDS_NewIdentity(F)                                                      \
    F(QString, hvtoken1, "hvtoken1", required)                                                     \
    F(QString, hvtoken2, "hvtoken2", required)
ONDREL_TRANSFER_OBJECT(NewIdentity)

} // namespace ondrel::second_api_client
