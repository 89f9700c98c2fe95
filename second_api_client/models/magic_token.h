#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The result of a successful code check.
#define ONDREL_TRANSFER_FIELDS_MagicToken(F)                                                       \
    F(QString, code, "code", required)                                                             \
    F(QString, magicToken, "magicToken", required)                                                 \
    F(double, attemptsLeft, "attempts_left", required)
ONDREL_TRANSFER_OBJECT(MagicToken)

} // namespace ondrel::second_api_client
