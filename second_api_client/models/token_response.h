#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of verifying an identity token. A sign-in needs `success` true and a non-empty
// token.
#define ONDREL_TRANSFER_FIELDS_TokenResponse(F)                                                    \
    F(QString, hvtoken, "hvtoken", optional)                                                       \
    F(bool, success, "success", required)
ONDREL_TRANSFER_OBJECT(TokenResponse)

} // namespace ondrel::second_api_client
