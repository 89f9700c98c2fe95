#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One action item's id and change time; the time stays the text the service sent.
#define ONDREL_TRANSFER_FIELDS_IdResponse(F)                                                       \
    F(QString, id, "id", required)                                                                 \
    F(QString, updatedAt, "updated_at", required)
ONDREL_TRANSFER_OBJECT(IdResponse)

} // namespace ondrel::second_api_client
