#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer that creates an anonymous account, with its service token.
#define ONDREL_TRANSFER_FIELDS_CreateAnonymousUserResponse(F)                                      \
    F(bool, success, "success", required)                                                          \
    F(QString, hvtoken, "hvtoken", required)
ONDREL_TRANSFER_OBJECT(CreateAnonymousUserResponse)

} // namespace ondrel::second_api_client
