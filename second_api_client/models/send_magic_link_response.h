#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Where the service sent a known user's magic link, and the key of the pending link for
// the code check.
#define ONDREL_TRANSFER_FIELDS_SendMagicLinkResponse(F)                                            \
    F(QString, method, "method", required)                                                         \
    F(QString, obfuscatedValue, "obfuscated_value", required)                                      \
    F(QString, magicKey, "magic_key", required)
ONDREL_TRANSFER_OBJECT(SendMagicLinkResponse)

} // namespace ondrel::second_api_client
