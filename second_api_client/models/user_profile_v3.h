#pragma once

#include "second_api_client/models/user_entry_dto.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The short profile of a user; the first personal-link name serves as the chat handle.
#define ONDREL_TRANSFER_FIELDS_UserProfileV3(F)                                                    \
    F(QString, userId, "user_id", required)                                                        \
    F(transfer::List<UserEntryDto>, entries, "entries", always)                                    \
    F(transfer::List<QString>, ondrelLinks, "ondrel_links", always)
ONDREL_TRANSFER_OBJECT(UserProfileV3)

} // namespace ondrel::second_api_client
