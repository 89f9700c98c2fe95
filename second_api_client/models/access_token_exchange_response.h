#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of exchanging an access token. No service token when the access token was
// redeemed already, has expired or does not allow sign-in.
#define ONDREL_TRANSFER_FIELDS_AccessTokenExchangeResponse(F)                                      \
    F(QString, accesstoken, "accesstoken", required)                                               \
    F(QString, forUserDisplay, "for_user_display", required)                                       \
    F(QString, hvtoken, "hvtoken", optional)
ONDREL_TRANSFER_OBJECT(AccessTokenExchangeResponse)

} // namespace ondrel::second_api_client
