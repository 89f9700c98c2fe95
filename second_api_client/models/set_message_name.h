#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that renames a message.
#define ONDREL_TRANSFER_FIELDS_SetMessageName(F)                                                   \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, name, "name", required)
ONDREL_TRANSFER_OBJECT(SetMessageName)

} // namespace ondrel::second_api_client
