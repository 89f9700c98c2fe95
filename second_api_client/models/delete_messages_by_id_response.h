#pragma once

#include "second_api_client/models/failed.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The answer of deleting messages by id: the ids deleted and those that were not.
#define ONDREL_TRANSFER_FIELDS_DeleteMessagesByIdResponse(F)                                       \
    F(transfer::List<QString>, success, "success", always)                                         \
    F(transfer::List<Failed>, failed, "failed", always)
ONDREL_TRANSFER_OBJECT(DeleteMessagesByIdResponse)

} // namespace ondrel::second_api_client
