#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Whether a workspace vanity name is free, and why not.
#define ONDREL_TRANSFER_FIELDS_VanityNameCheckResponse(F)                                          \
    F(QString, name, "name", required)                                                             \
    F(bool, available, "available", required)                                                      \
    F(QString, reason, "reason", optional)
ONDREL_TRANSFER_OBJECT(VanityNameCheckResponse)

} // namespace ondrel::second_api_client
