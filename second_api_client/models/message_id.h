#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A message id with the time the message last changed.
#define ONDREL_TRANSFER_FIELDS_MessageId(F)                                                        \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_TRANSFER_OBJECT(MessageId)

} // namespace ondrel::second_api_client
