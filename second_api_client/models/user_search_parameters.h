#pragma once

#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// Which contacts to fetch: the client names the wanted user ids. Sent only.
#define ONDREL_TRANSFER_FIELDS_UserSearchParameters(F)                                             \
    F(QString, query, "query", optional)                                                           \
    F(transfer::List<QString>, userGuids, "user_guids", always)                                    \
    F(DateTime, lastUpdated, "last_updated", optional)
ONDREL_TRANSFER_OBJECT(UserSearchParameters)

} // namespace ondrel::second_api_client
