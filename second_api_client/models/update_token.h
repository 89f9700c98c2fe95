#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Registers the device's push token. Sent only; never for the web.
#define ONDREL_TRANSFER_FIELDS_UpdateToken(F)                                                      \
    F(QString, token, "token", required)                                                           \
    F(bool, isWeb, "is_web", always, false)
ONDREL_TRANSFER_OBJECT(UpdateToken)

} // namespace ondrel::second_api_client
