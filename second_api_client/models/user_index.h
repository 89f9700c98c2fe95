#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// One entry of the contact-id index: a user and when it last changed.
#define ONDREL_TRANSFER_FIELDS_UserIndex(F)                                                        \
    F(QString, id, "id", required)                                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_TRANSFER_OBJECT(UserIndex)

} // namespace ondrel::second_api_client
