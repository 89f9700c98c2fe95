#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A message that could not be deleted, and why.
#define ONDREL_TRANSFER_FIELDS_Failed(F)                                                           \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, reason, "reason", required)
ONDREL_TRANSFER_OBJECT(Failed)

} // namespace ondrel::second_api_client
