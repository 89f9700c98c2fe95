#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Asks the service to verify an identity token of the cloud-authentication provider. Sent
// only; the client sends the token alone, for a merge.
#define ONDREL_TRANSFER_FIELDS_TokenRequest(F)                                                     \
    F(QString, idToken, "idToken", required)                                                       \
    F(QString, refreshToken, "refreshToken", optional)                                             \
    F(bool, forMerge, "forMerge", always, true)                                                    \
    F(QString, reason, "reason", optional)                                                         \
    F(QString, source, "source", optional)
ONDREL_TRANSFER_OBJECT(TokenRequest)

} // namespace ondrel::second_api_client
