#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Asks the service to send a magic link (or its code) by e-mail or to a phone. Sent only.
#define ONDREL_TRANSFER_FIELDS_SendMagicLinkDto(F)                                                 \
    F(QString, method, "method", required)                                                         \
    F(QString, value, "value", required)                                                           \
    F(QString, name, "name", optional)                                                             \
    F(bool, formerge, "formerge", required)
ONDREL_TRANSFER_OBJECT(SendMagicLinkDto)

} // namespace ondrel::second_api_client
