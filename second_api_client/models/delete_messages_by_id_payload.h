#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The body that deletes several messages at once.
#define ONDREL_TRANSFER_FIELDS_DeleteMessagesByIdPayload(F)                                        \
    F(transfer::List<QString>, messageIds, "message_ids", always)
ONDREL_TRANSFER_OBJECT(DeleteMessagesByIdPayload)

} // namespace ondrel::second_api_client
