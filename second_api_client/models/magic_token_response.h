#pragma once

#include "second_api_client/models/magic_token.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of the code check: the check's result and the signed-in account's service token.
#define ONDREL_TRANSFER_FIELDS_MagicTokenResponse(F)                                               \
    F(MagicToken, data, "data", required)                                                          \
    F(QString, hvtoken, "hvtoken", required)
ONDREL_TRANSFER_OBJECT(MagicTokenResponse)

} // namespace ondrel::second_api_client
